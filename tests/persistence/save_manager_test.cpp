// The save manager: load order, settings events, record operations and the upgrade steps.
#include <gtest/gtest.h>

#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

class SaveManagerTest : public test::WorldTest {
 protected:
  // A manager whose default record holds two quests and some money.
  SaveLoadDataManager* MakeManager() {
    auto* db = &world->Service<AssetDatabase>();
    auto asset = std::make_unique<SaveDataAsset>();
    asset->SetId("defaultSave");
    asset->Money = 5000;
    asset->QuestDatas = {{"Satpam1", -1, false}, {"Listrik1", -1, false}};
    defaults = static_cast<SaveDataAsset*>(db->Add(std::move(asset)));
    GameObject* templ = world->CreateTemplate("GameManager");
    auto* m = templ->AddComponent<SaveLoadDataManager>();
    m->defaultSaveDataAsset = defaults;
    world->RegisterResource("Managers/GameManager", templ);
    return SaveLoadDataManager::Instance();
  }
  SaveDataAsset* defaults = nullptr;
};

TEST_F(SaveManagerTest, AccessorCopiesTheManagersTemplateAndSaveBeforeLoadWritesNothing) {
  SaveLoadDataManager* m = MakeManager();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(SaveLoadDataManager::Instance(), m);
  EXPECT_FLOAT_EQ(m->GetPlayerSaveData()->Money, 5000);
  m->Save();
  EXPECT_FALSE(SaveSystem::IsFileExist(SaveLoadDataManager::PLAYER_FILE_NAME));
  EXPECT_EQ(log.Count(LogLevel::Error, "Save() before Load()"), 1);
  int done = 0;
  m->OnInitializeDone.Add([&] { ++done; });
  Frames(1);  // Load runs at the manager's first frame
  EXPECT_TRUE(m->HasLoaded());
  EXPECT_EQ(done, 1);
  m->Save();
  EXPECT_TRUE(SaveSystem::IsFileExist(SaveLoadDataManager::PLAYER_FILE_NAME));
}

TEST_F(SaveManagerTest, NoFileKeepsTheSceneRecordAndRaisesNoSettingEvent) {
  SaveLoadDataManager* m = MakeManager();
  int events = 0;
  m->onBGMValueChanged.Add([&](bool) { ++events; });
  m->OnSFXValueChanged.Add([&](bool) { ++events; });
  m->Load();
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(m->IsBGMOn());
  EXPECT_FLOAT_EQ(m->GetPlayerSaveData()->Money, 5000);
}

TEST_F(SaveManagerTest, MusicSwitchRaisesItsEventAndWritesTheFile) {
  SaveLoadDataManager* m = MakeManager();
  m->Load();
  std::vector<bool> seen;
  m->onBGMValueChanged.Add([&](bool v) { seen.push_back(v); });
  m->SetIsBGMOn(false);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_FALSE(m->GetPlayerSaveData()->IsBGMOn);
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  EXPECT_FALSE(onDisk->IsBGMOn);
}

TEST_F(SaveManagerTest, OlderRecordIsBroughtUpToDate) {
  // An older file: one quest with progress, and no update or wall-paint lists.
  PlayerSaveData old;
  old.Money = 77;
  old.QuestDatas->push_back(std::make_shared<QuestData>(QuestData{"Listrik1", 3, false}));
  old.ListUpdates.reset();
  old.ListSavedWallPaintData.reset();
  old.IsBGMOn = false;
  ASSERT_TRUE(SaveSystem::Save(SaveLoadDataManager::PLAYER_FILE_NAME, old));

  SaveLoadDataManager* m = MakeManager();
  std::vector<bool> bgm;
  m->onBGMValueChanged.Add([&](bool v) { bgm.push_back(v); });
  m->Load();
  PlayerSaveData* r = m->GetPlayerSaveData();
  EXPECT_FLOAT_EQ(r->Money, 77);
  EXPECT_EQ(bgm, std::vector<bool>{false});
  ASSERT_EQ(r->QuestDatas->size(), 2u);
  EXPECT_EQ((*r->QuestDatas)[0]->QuestID, "Listrik1");
  EXPECT_EQ((*r->QuestDatas)[0]->CurrentProgress, 3);
  EXPECT_EQ((*r->QuestDatas)[1]->QuestID, "Satpam1");
  ASSERT_TRUE(r->ListUpdates);
  ASSERT_TRUE(r->ListSavedWallPaintData);
  EXPECT_TRUE(r->ListUpdates->empty());
  // The appended quest is the working record's own: progress stays out of the default record.
  (*r->QuestDatas)[1]->CurrentProgress = 9;
  EXPECT_EQ((*m->DefaultSaveData().QuestDatas)[0]->CurrentProgress, -1);
}

TEST_F(SaveManagerTest, OwnedItemsAndUpdatesAreRecordedOnce) {
  SaveLoadDataManager* m = MakeManager();
  m->Load();
  m->AddItemOwned("special2", true);
  m->AddItemOwned("special2", true);
  EXPECT_EQ(m->GetPlayerSaveData()->ListSkills->size(), 1u);
  EXPECT_TRUE(m->IsItemOwned("special2"));
  m->AddUpdateCompleted(UpdateID::FirstTimePenjara, false);
  m->AddUpdateCompleted(UpdateID::FirstTimePenjara, false);
  ASSERT_EQ(m->GetPlayerSaveData()->ListUpdates->size(), 1u);
  EXPECT_EQ((*m->GetPlayerSaveData()->ListUpdates)[0], "FirstTimePenjara");
}

TEST_F(SaveManagerTest, NewGameAfterDeletionInheritsNothingFromThePrevious) {
  SaveLoadDataManager* m = MakeManager();
  m->Load();
  m->AddItemOwned("special1", false);
  (*m->GetPlayerSaveData()->QuestDatas)[0]->CurrentProgress = 4;
  m->SetMoney(12, false);
  m->DeleteCurrentData();
  PlayerSaveData* first = m->GetPlayerSaveData();
  EXPECT_FLOAT_EQ(first->Money, 5000);
  EXPECT_TRUE(first->ListSkills->empty());
  EXPECT_EQ((*first->QuestDatas)[0]->CurrentProgress, -1);
  // Play in the new game, then start yet another: still the defaults.
  m->AddItemOwned("special3", false);
  (*first->QuestDatas)[1]->CurrentProgress = 2;
  m->DeleteCurrentData();
  EXPECT_TRUE(m->GetPlayerSaveData()->ListSkills->empty());
  EXPECT_EQ((*m->GetPlayerSaveData()->QuestDatas)[1]->CurrentProgress, -1);
  EXPECT_TRUE(m->DefaultSaveData().ListSkills->empty());
}

TEST_F(SaveManagerTest, LanguageChangesOnlyWhenDifferent) {
  SaveLoadDataManager* m = MakeManager();
  m->Load();
  std::vector<Language> seen;
  m->onLanguagedChanged.AddListener([&](Language l) { seen.push_back(l); });
  m->SetLanguage(Language::Indonesia, true);  // already the language
  m->SetLanguage(Language::English, false);
  EXPECT_EQ(seen, std::vector<Language>{Language::English});
  EXPECT_EQ(m->GetLanguage(), Language::English);
  EXPECT_FALSE(SaveSystem::IsFileExist(SaveLoadDataManager::PLAYER_FILE_NAME));  // not saved
}

}  // namespace
}  // namespace nk
