// The shipped quests: every id once, the chains the givers rely on, goals and texts in both
// languages; and the new game's quest records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "quests/quest_fixture.h"

namespace nk::test {
namespace {

const std::vector<std::vector<std::string>> CHAINS = {
    {"Satpam1", "Satpam2"},
    {"Listrik1", "Listrik2"},
    {"Emak1", "Emak2"},
    {"Chapter1-1", "Chapter1-2", "Chapter1-3", "Chapter1-4"},
};

TEST_F(QuestTest, ShippedQuestsFollowTheGiversChains) {
  std::set<std::string> ids;
  for (const QuestNPC& q : manager->_questNPCs) EXPECT_TRUE(ids.insert(q.QuestID).second) << "twice: " << q.QuestID;
  EXPECT_EQ(ids.size(), 10u);
  const QuestNPCType givers[] = {QuestNPCType::Satpam, QuestNPCType::Listrik, QuestNPCType::Emak, QuestNPCType::Story};
  for (size_t c = 0; c < CHAINS.size(); ++c) {
    EXPECT_EQ(QuestManager::FirstQuestOf(givers[c]), CHAINS[c][0]);
    for (size_t i = 0; i < CHAINS[c].size(); ++i) {
      std::string expectedNext = i + 1 < CHAINS[c].size() ? CHAINS[c][i + 1] : "";
      EXPECT_EQ(manager->GetQuestNext(CHAINS[c][i]), expectedNext) << CHAINS[c][i];
    }
  }
}

TEST_F(QuestTest, ShippedQuestsHaveGoalsIconsAndBothLanguages) {
  for (const QuestNPC& q : manager->_questNPCs) {
    SCOPED_TRACE(q.QuestID);
    EXPECT_GE(q.MaxProgress, 1);
    EXPECT_FALSE(q.IconQuest.empty());
    ASSERT_EQ(q.QuestDescriptions.size(), 2u);
    ASSERT_EQ(q.QuestPopUpText.size(), 2u);
    for (int lang = 0; lang < 2; ++lang) {
      EXPECT_FALSE(q.QuestDescriptions[lang].empty());
      EXPECT_FALSE(q.QuestPopUpText[lang].empty());
      EXPECT_NE(q.QuestDescriptions[lang], q.QuestPopUpText[lang]);
      // A task that counts more than once names its goal, so the text must change with it.
      if (q.MaxProgress > 1) {
        EXPECT_NE(q.QuestDescriptions[lang].find(std::to_string(q.MaxProgress)), std::string::npos)
            << q.QuestDescriptions[lang];
      }
    }
    EXPECT_NE(q.QuestDescriptions[0], q.QuestDescriptions[1]);
  }
}

TEST_F(QuestTest, ANewGameHoldsOneNotStartedRecordPerQuest) {
  std::set<std::string> ids;
  for (const auto& q : *save->QuestDatas) {
    EXPECT_TRUE(ids.insert(q->QuestID).second) << "twice: " << q->QuestID;
    EXPECT_EQ(q->CurrentProgress, -1) << q->QuestID;
    EXPECT_FALSE(q->isClaimed) << q->QuestID;
    EXPECT_NE(manager->GetQuestNPC(q->QuestID), nullptr) << q->QuestID;
  }
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(save->Money, 75000.0f);
  EXPECT_EQ(save->CurrentTime, 9.0f);
}

// A whole chain played through with the shipped goals: each quest opens the next once claimed.
TEST_F(QuestTest, TheStoryChainPlaysThroughToItsEnd) {
  for (const std::string& id : CHAINS[3]) {
    std::shared_ptr<QuestData> ongoing = manager->GetQuestDataOngoingProgress("Chapter1-1");
    ASSERT_NE(ongoing, nullptr) << id;
    EXPECT_EQ(ongoing->QuestID, id);
    manager->StartQuest(id);
    for (int i = 0; i < static_cast<int>(manager->GetMaxProgress(*ongoing)); ++i) manager->AddQuestProgress(id, 1);
    EXPECT_TRUE(manager->IsQuestComplete(id)) << id;
    manager->ClaimCompletedQuest(id);
  }
  EXPECT_EQ(manager->GetQuestDataOngoingProgress("Chapter1-1"), nullptr);
  EXPECT_EQ(std::count(events.begin(), events.end(), "finish:Chapter1-4"), 1);
}

}  // namespace
}  // namespace nk::test
