// A table's floating checklist of missing parts reads in the player's language, each of the
// shipped tables' rows in English and in Indonesian, also after a switch while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computers/computer_set_script.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/asset.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class ChecklistLanguageTest : public CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootCafe(9, BootOptions{.scene = "Warnet"})); }
  // The label of each row, in the order chair, monitor, keyboard, tower, mouse.
  static std::vector<std::string> Rows(ComputerSetScript* set) {
    std::vector<std::string> out;
    for (Image* row : {set->chairImg.Get(), set->monitorImg.Get(), set->keyboardImg.Get(), set->towerImg.Get(),
                       set->mouseImg.Get()}) {
      Text* label = row ? row->gameObject()->GetComponentInChildren<Text>() : nullptr;
      out.push_back(label ? label->text : "(none)");
    }
    return out;
  }
};

TEST_F(ChecklistLanguageTest, TheRowsReadInThePlayersLanguage) {
  const std::vector<std::string> english = {"Chair", "Monitor", "Keyboard", "Case", "Mouse"};
  const std::vector<std::string> indonesian = {"Kursi", "Monitor", "Keyboard", "CPU", "Mouse"};
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  float x = -4;
  for (const char* table : {"table-1", "table-2", "table-3"}) {
    SCOPED_TRACE(table);
    save->SetLanguage(Language::English, false);
    GameObject* t = Spawn(table, {x, 0, 7});
    x += 3;
    ASSERT_NE(t, nullptr);
    Frames(2);
    auto* set = t->GetComponentInChildren<ComputerSetScript>();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->canvas && set->canvas->activeInHierarchy()) << "an empty table lists what it lacks";
    EXPECT_EQ(Rows(set), english);
    save->SetLanguage(Language::Indonesia, false);
    Frames(1);
    EXPECT_EQ(Rows(set), indonesian) << "switched while it shows";
  }
}

// The shop's icons print a word; it follows the language as the texts do, and every shipped
// texture that prints a word carries it in both languages.
TEST_F(ChecklistLanguageTest, IconCaptionsFollowTheLanguage) {
  auto& assets = world->Service<AssetDatabase>();
  auto caption = [&](const char* id) {
    Texture* t = assets.FindAs<Texture>(id);
    return t ? t->text : std::string("(no texture)");
  };
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  save->SetLanguage(Language::English, false);
  EXPECT_EQ(caption("icon-table-1"), "TABLE");
  EXPECT_EQ(caption("icon-chair-2"), "CHAIR+");
  save->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(caption("icon-table-1"), "MEJA");
  EXPECT_EQ(caption("icon-chair-2"), "KURSI+");

  int icons = 0;
  for (Texture* t : assets.All<Texture>()) {
    if (t->id().rfind("icon-", 0) != 0 || t->text.empty()) continue;
    ++icons;
    EXPECT_EQ(t->texts.size(), 2u) << t->id() << " prints \"" << t->text << "\" in one language only";
  }
  EXPECT_GT(icons, 0);
}

}  // namespace
}  // namespace nk::test
