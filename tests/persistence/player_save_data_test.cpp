// The save record's defaults, its copy constructor's sharing rules, deep copies, and update ids.
#include <gtest/gtest.h>

#include "persistence/language.h"
#include "persistence/player_save_data.h"
#include "persistence/update_id.h"
#include "save_test_fixture.h"
#include "save_test_records.h"

namespace nk {
namespace {

using PlayerSaveDataTest = test::SaveDirTest;

TEST_F(PlayerSaveDataTest, NewRecordHasTheDefaultsOfANewGame) {
  const PlayerSaveData r;
  for (const auto* list : {&r.ListSkills, &r.ListPosters, &r.ListUpdates, &r.ListPaintCans}) {
    ASSERT_NE(*list, nullptr);
    EXPECT_TRUE((*list)->empty());
  }
  ASSERT_NE(r.WarnetObjects, nullptr);
  ASSERT_NE(r.QuestDatas, nullptr);
  ASSERT_NE(r.ListSavedWallPaintData, nullptr);
  EXPECT_TRUE(r.WarnetObjects->empty() && r.QuestDatas->empty() && r.ListSavedWallPaintData->empty());
  EXPECT_FALSE(r.FinishEnding1);
  EXPECT_EQ(r.Money, 0.0f);
  EXPECT_FALSE(r.IsWarnetRivalDestroyed);
  EXPECT_EQ(r.SatpamDuration, 300.0f);
  EXPECT_EQ(r.TukangListrikDuration, 600.0f);
  EXPECT_TRUE(r.IsBGMOn);
  EXPECT_TRUE(r.IsSFXOn);
  EXPECT_FALSE(r.IsPotatoOn);
  EXPECT_EQ(r.CameraSensitivity, 1.0f);
  EXPECT_EQ(r.LanguageUsed, Language::Indonesia);
  EXPECT_FALSE(r.IsPoliceCaught);
  EXPECT_FALSE(r.IsInJail);
  EXPECT_EQ(r.CurrentTime, 9.0f);
  EXPECT_NE(PlayerSaveData().ListSkills, r.ListSkills) << "each record has its own lists";
}

TEST_F(PlayerSaveDataTest, CopySharesTheFourFirstListsCopiesValuesAndResetsTheRest) {
  const auto src = test::MakeFullRecord(3, 2);
  const PlayerSaveData copy(*src);
  // Shared: the very same list objects.
  EXPECT_EQ(copy.WarnetObjects, src->WarnetObjects);
  EXPECT_EQ(copy.QuestDatas, src->QuestDatas);
  EXPECT_EQ(copy.ListSkills, src->ListSkills);
  EXPECT_EQ(copy.ListPosters, src->ListPosters);
  // Copied.
  EXPECT_EQ(copy.FinishEnding1, src->FinishEnding1);
  EXPECT_EQ(copy.Money, src->Money);
  EXPECT_EQ(copy.SatpamDuration, src->SatpamDuration);
  EXPECT_EQ(copy.TukangListrikDuration, src->TukangListrikDuration);
  EXPECT_EQ(copy.IsBGMOn, src->IsBGMOn);
  EXPECT_EQ(copy.IsSFXOn, src->IsSFXOn);
  EXPECT_EQ(copy.IsPotatoOn, src->IsPotatoOn);
  EXPECT_EQ(copy.CameraSensitivity, src->CameraSensitivity);
  EXPECT_EQ(copy.CurrentTime, src->CurrentTime);
  EXPECT_EQ(copy.LanguageUsed, src->LanguageUsed);
  // Defaults, whatever the source held.
  EXPECT_FALSE(copy.IsWarnetRivalDestroyed);
  EXPECT_FALSE(copy.IsPoliceCaught);
  EXPECT_FALSE(copy.IsInJail);
  for (const auto* list : {&copy.ListUpdates, &copy.ListPaintCans}) {
    ASSERT_NE(*list, nullptr);
    EXPECT_TRUE((*list)->empty());
  }
  ASSERT_NE(copy.ListSavedWallPaintData, nullptr);
  EXPECT_TRUE(copy.ListSavedWallPaintData->empty());
  EXPECT_NE(copy.ListUpdates, src->ListUpdates);

  // Sharing means a change through one record shows in the other.
  src->ListSkills->push_back("special7");
  EXPECT_EQ(copy.ListSkills->back(), "special7");
}

TEST_F(PlayerSaveDataTest, CopyOfARecordWithAbsentListsSharesTheAbsence) {
  PlayerSaveData src;
  src.ListSkills = nullptr;
  src.ListUpdates = nullptr;
  const PlayerSaveData copy(src);
  EXPECT_EQ(copy.ListSkills, nullptr);
  EXPECT_NE(copy.ListUpdates, nullptr) << "not copied: it gets a new empty list";
}

TEST_F(PlayerSaveDataTest, DeepCopyIsEqualAndSharesNothing) {
  const auto src = test::MakeFullRecord(5, 3);
  src->ListPaintCans = nullptr;
  const auto copy = src->DeepCopy();
  EXPECT_EQ(test::DiffRecords(*src, *copy), "");
  EXPECT_NE(copy->WarnetObjects, src->WarnetObjects);
  EXPECT_NE(copy->QuestDatas, src->QuestDatas);
  EXPECT_NE(copy->ListSkills, src->ListSkills);
  EXPECT_NE(copy->ListPosters, src->ListPosters);
  EXPECT_NE(copy->ListUpdates, src->ListUpdates);
  EXPECT_NE(copy->ListSavedWallPaintData, src->ListSavedWallPaintData);
  EXPECT_EQ(copy->ListPaintCans, nullptr);
  for (std::size_t i = 0; i < src->QuestDatas->size(); ++i)
    EXPECT_NE((*copy->QuestDatas)[i], (*src->QuestDatas)[i]) << "quest " << i << " shared";
  (*src->QuestDatas)[0]->CurrentProgress = 99;
  EXPECT_NE((*copy->QuestDatas)[0]->CurrentProgress, 99);
}

TEST_F(PlayerSaveDataTest, UpdateIdNamesMatchTheirValues) {
  const std::pair<UpdateID, std::string_view> table[] = {
      {UpdateID::WarnetRival, "WarnetRival"},         {UpdateID::HadiahBoskin, "HadiahBoskin"},
      {UpdateID::KelvaroPoster, "KelvaroPoster"},     {UpdateID::FirstTimePenjara, "FirstTimePenjara"},
      {UpdateID::ZumbriGelas, "ZumbriGelas"},         {UpdateID::ZumbriGelas2, "ZumbriGelas2"},
  };
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const auto [id, name] = table[i];
    EXPECT_EQ(static_cast<int>(id), static_cast<int>(i));
    EXPECT_EQ(UpdateIDName(id), name);
    EXPECT_EQ(UpdateIDFromName(name), id);
  }
  EXPECT_EQ(UpdateIDFromName("warnetrival"), std::nullopt);
  EXPECT_EQ(UpdateIDFromName("ZumbriGelas3"), std::nullopt);
  EXPECT_EQ(UpdateIDName(static_cast<UpdateID>(6)), "");
  EXPECT_EQ(static_cast<int>(Language::English), 0);
  EXPECT_EQ(static_cast<int>(Language::Indonesia), 1);
}

}  // namespace
}  // namespace nk
