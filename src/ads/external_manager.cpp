// Rewarded and interstitial ads around the music, with the fallbacks when none is ready.
#include "ads/external_manager.h"

#include <cstdlib>

#include "audio/audio_manager.h"
#include "platform/core/world.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void ExternalManager::Reflect(TypeBuilder<ExternalManager>& t) {
  Singleton<ExternalManager>::Reflect(t);
  t.Default("gameId", &ExternalManager::gameId);
  t.Method("Activate", &ExternalManager::Activate);
}

void ExternalManager::Awake() {
  if (!RegisterSingleton()) return;
  adsHandler_.SetService(&gameObject()->world()->Service<LocalAdService>());
}

void ExternalManager::Start() { Activate(); }

void ExternalManager::OnDestroy() {
  if (World* w = gameObject()->world())
    if (auto* s = w->FindService<LocalAdService>()) s->RemoveListener(&adsHandler_);
  UnregisterSingleton();
}

void ExternalManager::Activate() {
  if (activated_) return;
  activated_ = true;
  const char* env = std::getenv("NETKAFE_ADS_GAME_ID");
  adsHandler_.gameId = (env && *env) ? env : gameId;
  adsHandler_.Activate();
}

bool ExternalManager::IsAdvertisementReady(AdType adType) const { return adsHandler_.IsAdvertisementReady(adType); }

bool ExternalManager::IsAdvertisementReady(int adType) const {
  if (adType < 0 || adType > 7) return false;
  return IsAdvertisementReady(static_cast<AdType>(adType));
}

namespace {
void PauseMusic() {
  if (AudioManager* a = AudioManager::Instance()) a->PauseBGM();
}
void ResumeMusic() {
  if (AudioManager* a = AudioManager::Instance()) a->ResumeBGM();
}
}  // namespace

void ExternalManager::ShowRewardedVideo(std::function<void()> actionSuccess, std::function<void()> actionFail,
                                        AdType adType) {
  PauseMusic();
  auto success = [actionSuccess] {
    if (actionSuccess) actionSuccess();
    ResumeMusic();
  };
  auto fail = [actionFail] {
    if (actionFail) actionFail();
    ResumeMusic();
  };
  if (IsAdvertisementReady(adType)) {
    adsHandler_.ShowRewardedAds(success, fail, adType);
    return;
  }
  if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpTextLanguage(TEXT_ADS_FAIL, 4);
  fail();
}

void ExternalManager::ShowInterstitial(std::function<void()> onClose, AdType adType) {
  PauseMusic();
  auto close = [onClose] {
    if (onClose) onClose();
    ResumeMusic();
  };
  if (IsAdvertisementReady(adType)) adsHandler_.ShowInterstitialAds(close, adType);
  else close();
}

NK_REGISTER_COMPONENT(ExternalManager)

}  // namespace nk
