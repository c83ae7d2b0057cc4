// The autoplay bot and the story: with the money for the mayor's price it takes each chapter,
// does its task through the game's own reports and hands it in, to the end of the chain.
#include "autoplay/autoplay_operator.h"
#include "quests/quest_manager.h"
#include "staff/staff_fixture.h"
#include "story/story_manager.h"

namespace nk::test {
namespace {

class StoryBotTest : public StaffTest {};

TEST_F(StoryBotTest, TheBotPlaysTheStoryToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(Boot(11));
  gm->SetMoney(3000000);
  AutoplayOperator* bot = AutoplayOperator::Install(*world);
  ASSERT_NE(bot, nullptr);
  StoryManager* story = StoryManager::Instance();
  ASSERT_NE(story, nullptr);
  ASSERT_TRUE(world->RunUntil(60 * 60 * 40, [&] { return story->ChapterReached() == "done" && !story->IsPlaying(); }))
      << bot->StatusLine() << " reached " << story->ChapterReached() << " progress "
      << quests->GetQuestData(story->ChapterReached())->CurrentProgress;
  Frames(120);  // the bot looks again
  EXPECT_EQ(bot->summary().storyChapters, 4);
  EXPECT_NE(bot->summary().Text().find("story chapters handed in 4 of 4, reached done"), std::string::npos)
      << bot->summary().Text();
}

}  // namespace
}  // namespace nk::test
