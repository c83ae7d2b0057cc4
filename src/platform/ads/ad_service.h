// The advertising service client: placements by id, readiness, showing, and the four
// notifications. No ad network is wired in: LocalAdService stands in for one. Each placement
// becomes ready after a cool-down of play, a shown ad runs for a few seconds as a full-screen
// card that the player may skip, and the console can force readiness and results.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/world.h"

namespace nk {

enum class AdShowResult { Failed, Skipped, Finished };

class IAdListener {
 public:
  virtual ~IAdListener() = default;
  virtual void OnAdReady(const std::string& placementId) = 0;
  virtual void OnAdError(const std::string& message) = 0;
  virtual void OnAdStart(const std::string& placementId) = 0;
  virtual void OnAdFinish(const std::string& placementId, AdShowResult result) = 0;
};

class LocalAdService : public WorldService {
 public:
  explicit LocalAdService(World&) {}

  // The client operations the game relies on.
  void AddListener(IAdListener* listener) { listener_ = listener; }
  void RemoveListener(IAdListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
  }
  void Initialize(const std::string& gameId);
  bool IsReady(const std::string& placementId) const;
  void Show(const std::string& placementId);

  // Placements the game declares, with whether they are rewarded (longer cool-down).
  void DeclarePlacement(const std::string& placementId, bool rewarded);
  // The settings switch: off means no placement is ever ready.
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

  // Forced readiness (the console's "ads ready"); "all" for every placement.
  bool ForceReady(std::string_view placementId, bool ready);
  // Ends the ad being shown with this result, or the next one to be shown at once.
  void ForceResult(AdShowResult result);

  // The card being shown, for the desktop to draw; empty when none.
  const std::string& showing() const { return showing_; }
  bool showingRewarded() const;
  float showingRemaining() const { return remaining_; }
  // The card's skip button.
  void Skip();

  // Seconds of play before a placement is ready again.
  float rewardedCooldown = 180;
  float interstitialCooldown = 45;
  // The first readiness after the start.
  float firstCooldown = 30;
  // How long a card runs.
  float cardSeconds = 5;

  void AfterLateUpdate(float dt) override;

 private:
  struct Placement {
    bool rewarded = false;
    float cooldown = 0;  // seconds until ready
    bool wasReady = false;
  };
  void Finish(AdShowResult r);
  // The wait after a show.
  float CooldownOf(const Placement& p) const { return p.rewarded ? rewardedCooldown : interstitialCooldown; }
  std::map<std::string, Placement, std::less<>> placements_;
  IAdListener* listener_ = nullptr;
  bool enabled_ = true;
  bool initialized_ = false;
  std::string gameId_;
  std::string showing_;
  float remaining_ = 0;
  bool hasForcedResult_ = false;
  AdShowResult forcedResult_ = AdShowResult::Finished;
};

}  // namespace nk
