// ExternalManager: the game's one entry point for ads. It pauses the music around an ad,
// falls back when no ad is ready, and reports the outcome through the caller's callbacks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_handler.h"
#include "core/singleton.h"

namespace nk {

class ExternalManager : public Singleton<ExternalManager> {
  NK_COMPONENT(ExternalManager)
 public:
  static inline const std::vector<std::string> TEXT_ADS_FAIL = {
      "Sorry, something wrong when showing the ads. Make sure your internet is on",
      "Maaf, ada kesalahan saat memunculkan ads. Pastikan internetmu nyala"};
  static inline const std::vector<std::string> TEXT_ADS_UNAVAILABLE = {"Oops there are no ads available",
                                                                       "Oh no, tidak ada ads tersedia"};

  // The service's game identifier; NETKAFE_ADS_GAME_ID overrides it.
  std::string gameId = "local";

  void Activate();
  bool IsAdvertisementReady(AdType adType) const;
  bool IsAdvertisementReady(int adType) const;
  void ShowRewardedVideo(std::function<void()> actionSuccess, std::function<void()> actionFail, AdType adType);
  void ShowInterstitial(std::function<void()> onClose, AdType adType);
  AdsHandler& handler() { return adsHandler_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(TypeBuilder<ExternalManager>& t);

 private:
  AdsHandler adsHandler_;
  bool activated_ = false;
};

}  // namespace nk
