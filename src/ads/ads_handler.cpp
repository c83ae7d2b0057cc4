// Placement ids and the finish notification.
#include "ads/ads_handler.h"

namespace nk {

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
  for (AdType t : {AdType::FreeMoney, AdType::Paint, AdType::Casino, AdType::Jail, AdType::FreeDekor})
    service_->DeclarePlacement(PlacementOf(t), true);
  for (AdType t : {AdType::Basketball, AdType::Recycle, AdType::WishingWell})
    service_->DeclarePlacement(PlacementOf(t), false);
  service_->Initialize(gameId);
}

bool AdsHandler::IsAdvertisementReady(AdType adType) const {
  std::string id = PlacementOf(adType);
  return service_ && !id.empty() && service_->IsReady(id);
}

void AdsHandler::ShowRewardedAds(std::function<void()> actionSuccess, std::function<void()> actionFail, AdType adType) {
  OnAdSuccess = std::move(actionSuccess);
  OnAdFail = std::move(actionFail);
  const char* id = REWARD_JAIL_ID;
  switch (adType) {
    case AdType::FreeMoney: id = REWARD_MONEY_ID; break;
    case AdType::Paint: id = REWARD_PAINT_ID; break;
    case AdType::Casino: id = REWARD_CASINO_ID; break;
    case AdType::FreeDekor: id = REWARD_DEKOR_ID; break;
    default: break;
  }
  if (service_) service_->Show(id);
}

void AdsHandler::ShowInterstitialAds(std::function<void()> onClose, AdType adType) {
  OnClose = std::move(onClose);
  const char* id = INTERSTITIAL_WISHING_WELL_ID;
  if (adType == AdType::Basketball) id = INTERSTITIAL_BASKET_ID;
  else if (adType == AdType::Recycle) id = INTERSTITIAL_RECYCLE_ID;
  if (service_) service_->Show(id);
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
