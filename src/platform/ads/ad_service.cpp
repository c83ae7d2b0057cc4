// The local stand-in for an ad network: cool-downs, cards and forced results.
#include "platform/ads/ad_service.h"

#include "platform/core/log.h"

namespace nk {

void LocalAdService::Initialize(const std::string& gameId) {
  gameId_ = gameId;
  initialized_ = true;
  Log::Info("ads", "local ad service started for game id '" + gameId + "' (no ad network is wired in)");
}

void LocalAdService::DeclarePlacement(const std::string& placementId, bool rewarded) {
  auto& p = placements_[placementId];
  p.rewarded = rewarded;
  p.cooldown = firstCooldown;
}

bool LocalAdService::IsReady(const std::string& placementId) const {
  if (!enabled_ || !initialized_ || !showing_.empty()) return false;
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.cooldown <= 0;
}

bool LocalAdService::showingRewarded() const {
  auto it = placements_.find(showing_);
  return it != placements_.end() && it->second.rewarded;
}

void LocalAdService::Show(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (!IsReady(placementId) || it == placements_.end()) {
    // A show that cannot happen still ends, so the caller is never left waiting.
    if (listener_) listener_->OnAdError("placement " + placementId + " is not ready");
    if (listener_) listener_->OnAdFinish(placementId, AdShowResult::Failed);
    return;
  }
  showing_ = placementId;
  remaining_ = cardSeconds;
  it->second.cooldown = CooldownOf(it->second);
  it->second.wasReady = false;
  if (listener_) listener_->OnAdStart(placementId);
  if (hasForcedResult_) {
    hasForcedResult_ = false;
    Finish(forcedResult_);
  }
}

bool LocalAdService::ForceReady(std::string_view placementId, bool ready) {
  bool any = false;
  for (auto& [id, p] : placements_) {
    if (placementId != "all" && id != placementId) continue;
    p.cooldown = ready ? 0.0f : CooldownOf(p);
    any = true;
  }
  return any;
}

void LocalAdService::ForceResult(AdShowResult result) {
  if (!showing_.empty()) {
    Finish(result);
    return;
  }
  hasForcedResult_ = true;
  forcedResult_ = result;
}

void LocalAdService::Skip() {
  if (!showing_.empty()) Finish(AdShowResult::Skipped);
}

void LocalAdService::Finish(AdShowResult r) {
  std::string id = showing_;
  showing_.clear();
  remaining_ = 0;
  if (listener_) listener_->OnAdFinish(id, r);
}

void LocalAdService::AfterLateUpdate(float) {
  // Cards run on real time, since the game may pause underneath; cool-downs count play time.
  World* w = World::CurrentOrNull();
  if (!w) return;
  float real = w->time().unscaledDeltaTime;
  float play = w->time().deltaTime;
  if (!showing_.empty()) {
    remaining_ -= real;
    if (remaining_ <= 0) Finish(AdShowResult::Finished);
    return;
  }
  for (auto& [id, p] : placements_) {
    if (p.cooldown > 0) p.cooldown -= play;
    bool ready = enabled_ && initialized_ && p.cooldown <= 0;
    if (ready && !p.wasReady && listener_) listener_->OnAdReady(id);
    p.wasReady = ready;
  }
}

}  // namespace nk
