// AdsHandler: talks to the ad service — placement ids per ad type, and the service's
// notifications turned into the caller's callbacks.
#pragma once
#include <functional>
#include <string>

#include "ads/ad_type.h"
#include "platform/ads/ad_service.h"

namespace nk {

class AdsHandler : public IAdListener {
 public:
  static constexpr const char* REWARD_MONEY_ID = "MoneyRewarded";
  static constexpr const char* REWARD_PAINT_ID = "PaintRewarded";
  static constexpr const char* REWARD_CASINO_ID = "Casino";
  static constexpr const char* REWARD_JAIL_ID = "JailRewarded";
  static constexpr const char* REWARD_DEKOR_ID = "DekorRewarded";
  static constexpr const char* INTERSTITIAL_BASKET_ID = "Basketball";
  static constexpr const char* INTERSTITIAL_RECYCLE_ID = "RecycleInterstitial";
  static constexpr const char* INTERSTITIAL_WISHING_WELL_ID = "WishingWell";

  // The service's game identifier (a setting).
  std::string gameId = "local";
  std::function<void()> OnAdSuccess, OnAdFail, OnClose;

  explicit AdsHandler(LocalAdService* service = nullptr) : service_(service) {}
  void SetService(LocalAdService* s) { service_ = s; }
  void Activate();
  bool IsAdvertisementReady(AdType adType) const;
  void ShowRewardedAds(std::function<void()> actionSuccess, std::function<void()> actionFail, AdType adType);
  void ShowInterstitialAds(std::function<void()> onClose, AdType adType);

  // The placement id of an ad type for readiness; empty for a value outside the table.
  static std::string PlacementOf(AdType adType);

  void OnAdReady(const std::string&) override {}
  void OnAdError(const std::string&) override {}
  void OnAdStart(const std::string&) override {}
  void OnAdFinish(const std::string& placementId, AdShowResult result) override;

 private:
  LocalAdService* service_;
};

}  // namespace nk
