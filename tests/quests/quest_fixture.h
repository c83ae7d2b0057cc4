// The shipped managers (quests, sounds, pop-ups) and a new game's quest list, with the quest
// manager's events recorded in order.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/save_data_asset.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "platform/ui/text.h"
#include "quests/quest_manager.h"
#include "support/test_world.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {

class QuestTest : public WorldTest {
 protected:
  QuestTest() {
    LoadResult r = GameData::LoadAll(*world, NK_SOURCE_DATA_DIR);
    EXPECT_TRUE(r.ok()) << r.Text();
    manager = QuestManager::Instance();
    auto* defaults = world->Service<AssetDatabase>().FindAs<SaveDataAsset>("defaultSave");
    EXPECT_NE(defaults, nullptr);
    if (defaults) save = defaults->ToRecord();
    manager->LoadQuestData(save->QuestDatas);
    manager->OnQuestStart.Add([this](const std::string& id) { events.push_back("start:" + id); });
    manager->OnAddProgress.Add([this](const std::string& id) { events.push_back("progress:" + id); });
    manager->OnQuestFinish.Add([this](const std::string& id) { events.push_back("finish:" + id); });
  }
  ~QuestTest() override { Layers::Reset(); }

  // Two short chains with plain goals, so the tests do not lean on the shipped balance.
  void UseTestQuests() {
    // Fields in order: id, goal, icon, pop-up texts, task texts, next quest.
    manager->_questNPCs = {
        {"Satpam1", 3, "icon-a", {"Bomber down", "Pengebom tumbang"}, {"Knock out bombers", "Lumpuhkan pengebom"}, "Satpam2"},
        {"Satpam2", 1, "icon-b", {"Baton!", "Pentungan!"}, {"Bring a baton", "Bawa pentungan"}, ""},
        {"Emak1", 2, "icon-c", {}, {"Quiet task", "Tugas sepi"}, "Emak2"},
        {"Emak2", 1, "icon-d", {"", ""}, {"Sandal", "Sendal"}, ""},
    };
  }
  QuestData& Record(const std::string& id) {
    std::shared_ptr<QuestData> q = manager->GetQuestData(id);
    EXPECT_NE(q, nullptr) << id;
    return *q;
  }
  void SetRecord(const std::string& id, int progress, bool claimed) {
    Record(id).CurrentProgress = progress;
    Record(id).isClaimed = claimed;
  }
  int Plays(const std::string& clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  std::string PopUp() { return UIUtilityManager::Instance()->_popUpText->text; }
  // Lets a running pop-up finish, so the next one is not dropped.
  void WaitOutPopUp() { Seconds(2.5f); }

  QuestManager* manager = nullptr;
  std::shared_ptr<PlayerSaveData> save = std::make_shared<PlayerSaveData>();
  std::vector<std::string> events;
};

}  // namespace nk::test
