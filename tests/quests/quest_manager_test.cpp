// Starting, counting, completing and claiming quests, and which quest of a chain is on offer.
#include <gtest/gtest.h>

#include <limits>

#include "persistence/save_load_data_manager.h"
#include "quests/quest_data_ops.h"
#include "quests/quest_fixture.h"

namespace nk::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(QuestTest, AFreshSaveHasEveryQuestNotStartedAndOffersEachChainsFirst) {
  ASSERT_EQ(manager->QuestDatas->size(), 10u);
  for (const auto& q : *manager->QuestDatas) {
    EXPECT_EQ(q->CurrentProgress, -1) << q->QuestID;
    EXPECT_FALSE(q->isClaimed) << q->QuestID;
    EXPECT_FALSE(manager->IsQuestStarted(q->QuestID)) << q->QuestID;
    EXPECT_FALSE(manager->IsQuestComplete(q->QuestID)) << q->QuestID;
  }
  for (QuestNPCType giver : {QuestNPCType::Satpam, QuestNPCType::Listrik, QuestNPCType::Emak, QuestNPCType::Story}) {
    std::string first(QuestManager::FirstQuestOf(giver));
    std::shared_ptr<QuestData> ongoing = manager->GetQuestDataOngoingProgress(first);
    ASSERT_NE(ongoing, nullptr) << first;
    EXPECT_EQ(ongoing, manager->GetQuestData(first));
  }
  EXPECT_EQ(QuestManager::FirstQuestOf(QuestNPCType::Satpam), "Satpam1");
  EXPECT_EQ(QuestManager::FirstQuestOf(QuestNPCType::Story), "Chapter1-1");
}

TEST_F(QuestTest, TheManagerWorksOnTheSaveRecordsOwnList) {
  UseTestQuests();
  EXPECT_EQ(manager->QuestDatas.get(), save->QuestDatas.get());
  manager->StartQuest("Satpam1");
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ((*save->QuestDatas)[0]->QuestID, "Satpam1");
  EXPECT_EQ((*save->QuestDatas)[0]->CurrentProgress, 1);
  // A list handed over later replaces it whole.
  auto other = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
  manager->LoadQuestData(other);
  EXPECT_EQ(manager->QuestDatas.get(), other.get());
  EXPECT_EQ(manager->GetQuestData("Satpam1"), nullptr);
}

TEST_F(QuestTest, ANewManagerHasItsOwnEmptyList) {
  QuestManager fresh;
  ASSERT_NE(fresh.QuestDatas, nullptr);
  EXPECT_TRUE(fresh.QuestDatas->empty());
  // Copies of the manager's template never share the template's list.
  QuestManager copy(*manager);
  EXPECT_NE(copy.QuestDatas.get(), manager->QuestDatas.get());
  EXPECT_TRUE(copy.QuestDatas->empty());
  EXPECT_EQ(copy._questNPCs.size(), manager->_questNPCs.size());
}

TEST_F(QuestTest, StartingTwiceChangesNothingTheSecondTime) {
  UseTestQuests();
  manager->StartQuest("Satpam1");
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 0);
  EXPECT_TRUE(manager->IsQuestStarted("Satpam1"));
  EXPECT_EQ(events, (Events{"start:Satpam1"}));
  EXPECT_EQ(Plays("questInteract"), 1);
  manager->AddQuestProgress("Satpam1", 1);
  manager->StartQuest("Satpam1");
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 1);
  EXPECT_EQ(events, (Events{"start:Satpam1", "progress:Satpam1"}));
  EXPECT_EQ(Plays("questInteract"), 1);
}

TEST_F(QuestTest, ProgressBeforeTheQuestIsAcceptedIsLost) {
  UseTestQuests();
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ(Record("Satpam1").CurrentProgress, -1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PopUp(), "");
  manager->StartQuest("Satpam1");
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 0);  // nothing was banked
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 1);
  EXPECT_EQ(events, (Events{"start:Satpam1", "progress:Satpam1"}));
  // In the player's language: a new record plays in Indonesian.
  EXPECT_EQ(PopUp(), "Pengebom tumbang");
}

TEST_F(QuestTest, PopUpFollowsThePlayersLanguage) {
  UseTestQuests();
  SaveLoadDataManager::Instance()->SetLanguage(Language::English, false);
  manager->StartQuest("Satpam1");
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ(PopUp(), "Bomber down");
}

TEST_F(QuestTest, ReachingTheGoalFinishesOnceThenReportsProgressAndLaterReportsAreIgnored) {
  UseTestQuests();
  manager->StartQuest("Satpam1");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(manager->IsQuestComplete("Satpam1")) << i;
    manager->AddQuestProgress("Satpam1", 1);
    WaitOutPopUp();
  }
  EXPECT_TRUE(manager->IsQuestComplete("Satpam1"));
  EXPECT_EQ(events, (Events{"start:Satpam1", "progress:Satpam1", "progress:Satpam1", "finish:Satpam1",
                            "progress:Satpam1"}));
  events.clear();
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PopUp(), "");
  EXPECT_EQ(UIUtilityManager::Instance()->_ltPopUpText, -1);

  // Claimed: still nothing counts.
  manager->ClaimCompletedQuest("Satpam1");
  manager->AddQuestProgress("Satpam1", 1);
  EXPECT_EQ(Record("Satpam1").CurrentProgress, 3);
  EXPECT_TRUE(events.empty());
}

TEST_F(QuestTest, RunningUntilTheCountReachesTheGoal) {
  UseTestQuests();
  manager->_questNPCs[0].MaxProgress = 5;
  struct Case {
    int progress;
    bool complete;
  };
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{4, false}, Case{5, true}, Case{7, true}}) {
    Record("Satpam1").CurrentProgress = c.progress;
    EXPECT_EQ(manager->IsQuestComplete("Satpam1"), c.complete) << c.progress;
    EXPECT_EQ(manager->IsQuestComplete(Record("Satpam1")), c.complete) << c.progress;
  }
  EXPECT_FLOAT_EQ(manager->GetMaxProgress(Record("Satpam1")), 5.0f);
}

TEST_F(QuestTest, AQuestWithoutAPopUpTextCountsSilently) {
  UseTestQuests();
  for (const char* id : {"Emak1", "Emak2"}) {
    manager->StartQuest(id);
    manager->AddQuestProgress(id, 1);
    EXPECT_EQ(Record(id).CurrentProgress, 1) << id;
    EXPECT_EQ(PopUp(), "") << id;
    EXPECT_EQ(UIUtilityManager::Instance()->_ltPopUpText, -1) << id;
  }
  EXPECT_EQ(events.back(), "progress:Emak2");
}

TEST_F(QuestTest, ClaimingMarksTheQuestAndPlaysTheFinishSound) {
  UseTestQuests();
  manager->StartQuest("Satpam2");
  manager->AddQuestProgress("Satpam2", 1);
  EXPECT_FALSE(manager->IsCompletedQuestClaimed("Satpam2"));
  manager->ClaimCompletedQuest("Satpam2");
  EXPECT_TRUE(manager->IsCompletedQuestClaimed("Satpam2"));
  EXPECT_TRUE(QuestDataOps::IsCompletedQuestClaimed(Record("Satpam2")));
  EXPECT_EQ(Plays("questFinish"), 1);
}

TEST_F(QuestTest, TheOngoingQuestOfAChainSkipsClaimedQuests) {
  UseTestQuests();
  struct Case {
    const char* name;
    int p1;
    bool c1;
    int p2;
    bool c2;
    const char* ongoing;  // null: the chain is finished
  };
  for (const Case& c : {Case{"both claimed", 3, true, 1, true, nullptr},
                        Case{"second complete, waiting", 3, true, 1, false, "Satpam2"},
                        Case{"second not started", 3, true, -1, false, "Satpam2"},
                        Case{"first complete, waiting", 3, false, -1, false, "Satpam1"},
                        Case{"first running", 1, false, -1, false, "Satpam1"}}) {
    SetRecord("Satpam1", c.p1, c.c1);
    SetRecord("Satpam2", c.p2, c.c2);
    std::shared_ptr<QuestData> q = manager->GetQuestDataOngoingProgress("Satpam1");
    if (!c.ongoing) {
      EXPECT_EQ(q, nullptr) << c.name;
    } else {
      ASSERT_NE(q, nullptr) << c.name;
      EXPECT_EQ(q->QuestID, c.ongoing) << c.name;
    }
  }
}

TEST_F(QuestTest, AChainThatLoopsBackEndsTheWalk) {
  UseTestQuests();
  manager->_questNPCs[1].NextQuestID = "Satpam1";
  SetRecord("Satpam1", 3, true);
  SetRecord("Satpam2", 1, true);
  EXPECT_EQ(manager->GetQuestDataOngoingProgress("Satpam1"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "loops"), 1);
}

TEST_F(QuestTest, LookupsWithoutADescriptionGiveTheDefaults) {
  UseTestQuests();
  QuestData stray{"Mystery", 4, false};
  EXPECT_FLOAT_EQ(manager->GetMaxProgress(stray), -1.0f);
  EXPECT_FALSE(manager->IsQuestComplete(stray));
  EXPECT_EQ(manager->GetQuestPopUpText(stray), nullptr);
  EXPECT_EQ(manager->GetQuestIcon("Mystery"), "");
  EXPECT_EQ(manager->GetQuestDescriptions("Mystery"), nullptr);
  EXPECT_EQ(manager->GetQuestNext("Mystery"), "");
  EXPECT_EQ(manager->GetQuestNPC("Mystery"), nullptr);
  EXPECT_EQ(manager->GetQuestData("Mystery"), nullptr);
  // Ids are exact.
  EXPECT_EQ(manager->GetQuestData("satpam1"), nullptr);
  EXPECT_EQ(manager->GetQuestNPC("Satpam1 "), nullptr);
  EXPECT_EQ(manager->GetQuestIcon("Satpam1"), "icon-a");
  EXPECT_EQ(manager->GetQuestNext("Satpam1"), "Satpam2");
  ASSERT_NE(manager->GetQuestDescriptions("Satpam2"), nullptr);
  EXPECT_EQ((*manager->GetQuestDescriptions("Satpam2"))[1], "Bawa pentungan");
}

TEST_F(QuestTest, AnIdWithoutASavedRecordIsLeftAlone) {
  UseTestQuests();
  manager->StartQuest("Mystery");
  manager->AddQuestProgress("Mystery", 1);
  manager->ClaimCompletedQuest("Mystery");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Plays("questInteract") + Plays("questFinish"), 0);
  EXPECT_FALSE(manager->IsQuestStarted("Mystery"));
  EXPECT_FALSE(manager->IsCompletedQuestClaimed("Mystery"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Mystery"), 2);
  // Without any list at all, too.
  manager->LoadQuestData(nullptr);
  manager->StartQuest("Satpam1");
  EXPECT_EQ(manager->GetQuestDataOngoingProgress("Satpam1"), nullptr);
}

TEST(QuestDataOpsTest, ProgressStopsAtTheLimitsOfItsCount) {
  QuestData q{"Satpam1", -1, false};
  EXPECT_FALSE(QuestDataOps::IsQuestStarted(q));
  QuestDataOps::AddProgress(q, 1);
  EXPECT_TRUE(QuestDataOps::IsQuestStarted(q));
  q.CurrentProgress = std::numeric_limits<std::int32_t>::max() - 1;
  QuestDataOps::AddProgress(q, 5);
  EXPECT_EQ(q.CurrentProgress, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace nk::test
