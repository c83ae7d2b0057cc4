// Ads: readiness, rewarded and interstitial requests with and without an ad, and the results.
#include <gtest/gtest.h>

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "platform/app/app_services.h"
#include "support/test_world.h"
#include "platform/ui/text.h"
#include "ui/ui_utility_manager.h"

namespace nk {
namespace {

class AdsTest : public test::WorldTest {
 protected:
  AdsTest() {
    // The shipped managers, so the music has its source.
    GameData::LoadAll(*world, app::GameDataPath());
    ads = ExternalManager::Instance();
    Frames(1);  // Start activates the service
    service = &world->Service<LocalAdService>();
  }
  ~AdsTest() override { Layers::Reset(); }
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
  ASSERT_NE(audio->AudioSourceBGM(), nullptr);
  audio->PlayAudio("bgmGame");
  Seconds(2.5f);
  ASSERT_TRUE(audio->AudioSourceBGM()->isPlaying());
  bool pausedDuringFail = false;
  ads->ShowRewardedVideo(Success(), [&] { pausedDuringFail = audio->AudioSourceBGM()->isPaused(); ++fail; },
                         AdType::FreeMoney);
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(pausedDuringFail);  // paused around the request, resumed after the caller's action
  EXPECT_FALSE(audio->AudioSourceBGM()->isPaused());
  UIUtilityManager* ui = UIUtilityManager::Instance();
  ASSERT_TRUE(ui && ui->_popUpText);
  EXPECT_EQ(ui->_popUpText->text, ExternalManager::TEXT_ADS_FAIL[1]);  // Indonesian is the default language
  Seconds(1);
  EXPECT_EQ(fail, 1);
}

TEST_F(AdsTest, MusicStaysPausedWhileTheCardRunsAndResumesAfter) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlayAudio("bgmGame");
  Seconds(2.5f);
  service->ForceReady("all", true);
  ads->ShowRewardedVideo(Success(), Fail(), AdType::FreeDekor);
  Seconds(1);
  EXPECT_TRUE(audio->AudioSourceBGM()->isPaused());
  Seconds(service->cardSeconds);
  EXPECT_EQ(success, 1);
  EXPECT_FALSE(audio->AudioSourceBGM()->isPaused());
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

TEST_F(AdsTest, EachKindShowsItsOwnPlacementAndAnotherKindFallsBack) {
  struct Case {
    AdType type;
    const char* rewarded;      // shown when asked for a rewarded ad
    const char* interstitial;  // shown when asked for an interstitial
  } cases[] = {
      {AdType::FreeMoney, "MoneyRewarded", "WishingWell"},   {AdType::Paint, "PaintRewarded", "WishingWell"},
      {AdType::Basketball, "JailRewarded", "Basketball"},    {AdType::Recycle, "JailRewarded", "RecycleInterstitial"},
      {AdType::Casino, "Casino", "WishingWell"},             {AdType::Jail, "JailRewarded", "WishingWell"},
      {AdType::WishingWell, "JailRewarded", "WishingWell"},  {AdType::FreeDekor, "DekorRewarded", "WishingWell"},
      {static_cast<AdType>(9), "JailRewarded", "WishingWell"},
  };
  AdsHandler& handler = ads->handler();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    service->ForceReady("all", true);
    handler.ShowRewardedAds({}, {}, c.type);
    EXPECT_EQ(service->showing(), c.rewarded);
    EXPECT_TRUE(service->showingRewarded());  // declared as a rewarded placement
    service->ForceResult(AdShowResult::Finished);
    service->ForceReady("all", true);
    handler.ShowInterstitialAds({}, c.type);
    EXPECT_EQ(service->showing(), c.interstitial);
    EXPECT_FALSE(service->showingRewarded());
    service->ForceResult(AdShowResult::Finished);
  }
}

}  // namespace
}  // namespace nk
