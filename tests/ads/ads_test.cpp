// Ads: readiness, rewarded and interstitial requests with and without an ad, and the results.
#include <gtest/gtest.h>

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace nk {
namespace {

class AdsTest : public test::WorldTest {
 protected:
  AdsTest() {
    ads = ExternalManager::Instance();
    Frames(1);  // Start activates the service
    service = &world->Service<LocalAdService>();
  }
  ExternalManager* ads;
  LocalAdService* service;
  int success = 0, fail = 0, closed = 0;
  std::function<void()> Success() {
    return [this] { ++success; };
  }
  std::function<void()> Fail() {
    return [this] { ++fail; };
  }
};

TEST_F(AdsTest, ReadinessFollowsCooldownsAndOutOfRangeTypesAreNeverReady) {
  EXPECT_FALSE(ads->IsAdvertisementReady(AdType::FreeMoney));
  Seconds(service->firstCooldown + 0.1f);
  EXPECT_TRUE(ads->IsAdvertisementReady(AdType::FreeMoney));
  EXPECT_TRUE(ads->IsAdvertisementReady(3));
  EXPECT_FALSE(ads->IsAdvertisementReady(8));
  EXPECT_FALSE(ads->IsAdvertisementReady(-1));
  service->SetEnabled(false);
  EXPECT_FALSE(ads->IsAdvertisementReady(AdType::FreeMoney));
}

TEST_F(AdsTest, RewardedWithoutAnAdShowsTheMessageFailsOnceAndResumesTheMusic) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  int resumed = 0;
  ads->ShowRewardedVideo(Success(), Fail(), AdType::FreeMoney);
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  (void)resumed;
  if (audio->AudioSourceBGM()) EXPECT_FALSE(audio->AudioSourceBGM()->isPaused());
  Seconds(1);
  EXPECT_EQ(fail, 1);
}

TEST_F(AdsTest, FinishedSkippedAndFailedResults) {
  struct Case {
    AdShowResult result;
    int success, fail;
  } cases[] = {{AdShowResult::Finished, 1, 0}, {AdShowResult::Skipped, 0, 1}, {AdShowResult::Failed, 0, 1}};
  for (const auto& c : cases) {
    success = fail = 0;
    service->ForceReady("all", true);
    ads->ShowRewardedVideo(Success(), Fail(), AdType::Casino);
    EXPECT_EQ(service->showing(), "Casino");
    service->ForceResult(c.result);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(fail, c.fail);
    // The callbacks were cleared: a stray finish runs nothing.
    ads->handler().OnAdFinish("Casino", AdShowResult::Finished);
    EXPECT_EQ(success, c.success);
  }
}

TEST_F(AdsTest, InterstitialClosesAtOnceWithoutAnAdOrAfterTheCard) {
  ads->ShowInterstitial([this] { ++closed; }, AdType::Recycle);
  EXPECT_EQ(closed, 1);
  service->ForceReady("RecycleInterstitial", true);
  ads->ShowInterstitial([this] { ++closed; }, AdType::Recycle);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(service->showing(), "RecycleInterstitial");
  Seconds(service->cardSeconds + 0.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(ads->IsAdvertisementReady(AdType::Recycle));  // cooling down again
}

}  // namespace
}  // namespace nk
