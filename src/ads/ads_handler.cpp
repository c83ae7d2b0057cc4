// Placement ids and the finish notification.
#include "ads/ads_handler.h"

#include <algorithm>
#include <iterator>

namespace nk {

namespace {

// The placements of each kind, in the order they are declared to the service.
constexpr AdType REWARDED[] = {AdType::FreeMoney, AdType::Paint, AdType::Casino, AdType::Jail, AdType::FreeDekor};
constexpr AdType INTERSTITIAL[] = {AdType::Basketball, AdType::Recycle, AdType::WishingWell};

template <size_t N>
bool IsIn(const AdType (&kinds)[N], AdType t) {
  return std::find(std::begin(kinds), std::end(kinds), t) != std::end(kinds);
}

}  // namespace

std::string AdsHandler::PlacementOf(AdType t) {
  switch (t) {
    case AdType::FreeMoney: return REWARD_MONEY_ID;
    case AdType::Paint: return REWARD_PAINT_ID;
    case AdType::Basketball: return INTERSTITIAL_BASKET_ID;
    case AdType::Recycle: return INTERSTITIAL_RECYCLE_ID;
    case AdType::Casino: return REWARD_CASINO_ID;
    case AdType::Jail: return REWARD_JAIL_ID;
    case AdType::WishingWell: return INTERSTITIAL_WISHING_WELL_ID;
    case AdType::FreeDekor: return REWARD_DEKOR_ID;
  }
  return {};
}

void AdsHandler::Activate() {
  if (!service_) return;
  service_->AddListener(this);
  for (AdType t : REWARDED) service_->DeclarePlacement(PlacementOf(t), true);
  for (AdType t : INTERSTITIAL) service_->DeclarePlacement(PlacementOf(t), false);
  service_->Initialize(gameId);
}

bool AdsHandler::IsAdvertisementReady(AdType adType) const {
  std::string id = PlacementOf(adType);
  return service_ && !id.empty() && service_->IsReady(id);
}

void AdsHandler::ShowRewardedAds(std::function<void()> actionSuccess, std::function<void()> actionFail, AdType adType) {
  OnAdSuccess = std::move(actionSuccess);
  OnAdFail = std::move(actionFail);
  // A type that is not a rewarded one falls back to the jail placement.
  if (service_) service_->Show(IsIn(REWARDED, adType) ? PlacementOf(adType) : REWARD_JAIL_ID);
}

void AdsHandler::ShowInterstitialAds(std::function<void()> onClose, AdType adType) {
  OnClose = std::move(onClose);
  // A type that is not an interstitial one falls back to the wishing well placement.
  if (service_) service_->Show(IsIn(INTERSTITIAL, adType) ? PlacementOf(adType) : INTERSTITIAL_WISHING_WELL_ID);
}

void AdsHandler::OnAdFinish(const std::string&, AdShowResult result) {
  // Take the callbacks first: a callback may ask for the next ad.
  auto success = std::move(OnAdSuccess);
  auto fail = std::move(OnAdFail);
  auto close = std::move(OnClose);
  OnAdSuccess = OnAdFail = OnClose = nullptr;
  // A failed show counts as a failure too, so the caller hears back and the music resumes.
  if (result == AdShowResult::Finished) {
    if (success) success();
  } else if (fail) {
    fail();
  }
  if (close) close();
}

}  // namespace nk
