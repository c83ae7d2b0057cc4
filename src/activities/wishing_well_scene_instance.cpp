// The wishing well: points by night, the statue's glow, the reward by tier after an ad.
#include "activities/wishing_well_scene_instance.h"

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {
// Keeps a score, _currentPoint, that AddPoint changes at night and RewardWishingWell spends.
// TierFor turns it into a tier, which picks both the statue effect to play and the list the reward
// is drawn from. Start ties the talk point to the clock's day and night events. Interact lets a
// use through only at night with a positive score, then runs the reward directly or by way of an
// ad. CheckStatusParticle has to follow each change of the score, or the statue would show an old
// tier.
RandomStream& WellDraw() { return Random::Stream("wishingwell"); }
}  // namespace

void WishingWellSceneInstance::Reflect(TypeBuilder<WishingWellSceneInstance>& t) {
  t.Field("_tier0Items", &WishingWellSceneInstance::_tier0Items);
  t.Field("_tier1Items", &WishingWellSceneInstance::_tier1Items);
  t.Field("_tier2Items", &WishingWellSceneInstance::_tier2Items);
  t.Field("_tier3Items", &WishingWellSceneInstance::_tier3Items);
  t.Field("_spawners", &WishingWellSceneInstance::_spawners);
  t.Field("_particleWishingWell", &WishingWellSceneInstance::_particleWishingWell);
  t.Field("_statueEffect", &WishingWellSceneInstance::_statueEffect);
  t.Default("_textColor", &WishingWellSceneInstance::_textColor);
  t.Field("_trigger", &WishingWellSceneInstance::_trigger);
  t.ReadOnly("CurrentPoint", &WishingWellSceneInstance::CurrentPoint);
  t.Method("AddPoint", &WishingWellSceneInstance::AddPoint);
  t.Method("Interact", &WishingWellSceneInstance::Interact);
  t.Method("RewardWishingWell", &WishingWellSceneInstance::RewardWishingWell);
  t.Method("CheckStatusParticle", &WishingWellSceneInstance::CheckStatusParticle);
}
NK_REGISTER_COMPONENT(WishingWellSceneInstance)

int WishingWellSceneInstance::TierFor(int points) {
  // The tier is the number of thresholds reached; a score equal to a threshold counts as having
  // reached it.
  int tier = 0;
  for (int from : TIER_POINTS)
    if (points >= from) ++tier;
  return tier;
}

// Tier 1 lights the effect at index 0. Tier 0 gives -1, which matches no index, so all the effects
// stop.
int WishingWellSceneInstance::GlowIndex() const { return TierFor(_currentPoint) - 1; }

void WishingWellSceneInstance::Start() {
  DayNightManager* clock = DayNightManager::SceneClock();
  if (clock) {
    Ref<WishingWellSceneInstance> self(this);
    night_ = Subscription(clock->nightStartEvent.listeners(), [self] {
      if (!self) return;
      self->ShowTalkPoint(true);
      self->CheckStatusParticle();
    });
    day_ = Subscription(clock->dayStartEvent.listeners(), [self] {
      if (!self) return;
      self->ShowTalkPoint(false);
      self->CheckStatusParticle();
    });
    // The clock announced the start's day or night before the well listened: a game loaded at
    // night has the talk point at once, not only from the next night on.
    ShowTalkPoint(clock->IsNight());
  }
  CheckStatusParticle();
}

bool WishingWellSceneInstance::IsNight() const {
  DayNightManager* clock = DayNightManager::SceneClock();
  // Without a scene clock it counts as day: AddPoint then changes no score and Interact does
  // nothing.
  return clock && clock->IsNight();
}

void WishingWellSceneInstance::ShowTalkPoint(bool shown) {
  if (GameObject* t = _trigger.Get()) t->SetActive(shown);
}

void WishingWellSceneInstance::CheckStatusParticle() {
  const int glow = GlowIndex();
  for (size_t i = 0; i < _statueEffect.size(); ++i) {
    ParticleSystem* effect = _statueEffect[i].Get();
    // An unset entry is passed over without shifting the others, so each tier keeps its own index.
    if (!effect) continue;
    if (static_cast<int>(i) == glow) effect->Play();
    else effect->Stop();
  }
}

void WishingWellSceneInstance::Message(const std::vector<std::string>& text, const Color& color) {
  if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpTextLanguage(text, MESSAGE_SECONDS, color);
}

bool WishingWellSceneInstance::TalkPointShown() const {
  GameObject* t = _trigger.Get();
  return t && t->activeInHierarchy();
}

void WishingWellSceneInstance::AddPoint(int point) {
  // Counts daytime throws too, although those return below without touching the score.
  ++itemsFallenIn_;
  ParticleSystem* splash = _particleWishingWell.Get();
  if (!IsNight()) {
    Message(POPUP_TEXT_SIANG, UIUtilityManager::POP_UP_TEXT_DEFAULT_COLOR);
    if (splash) splash->Play();
    return;
  }
  // Here -1 is a signal, not a deduction of one: it wipes the whole score, so 7 becomes 0. The
  // test must come before the next one, which would also match -1.
  if (point == -1) {
    Message(POPUP_TEXT_HORROR, Color{1, 0, 0, 1});
    if (splash) splash->Play();
    _currentPoint = 0;
    AudioManager::Play("drama");
  } else if (point <= 0) {
    Message(POPUP_TEXT_NO_POINT, _textColor);
    AudioManager::Play("billingTolak");
    if (splash) splash->Play();
    // Zero leaves the score as it is and -2 or less lowers it, even below zero: 1 with -3 becomes
    // -2, and Interact refuses until later points make it positive.
    _currentPoint += point;
  } else {
    Message(point == 1 ? POPUP_TEXT_POINT : POPUP_TEXT_POINT2, _textColor);
    AudioManager::Play("wishingwellPoint");
    if (splash) splash->Play();
    _currentPoint += point;
  }
  CheckStatusParticle();
}

void WishingWellSceneInstance::Interact() {
  if (!IsNight() || _currentPoint <= 0) return;
  Ref<WishingWellSceneInstance> self(this);
  // The score is spent in the reward, not here, so the points remain if the callback is never run.
  auto reward = [self] {
    if (self) self->RewardWishingWell();
  };
  if (ExternalManager* ads = ExternalManager::Instance()) ads->ShowInterstitial(reward, AdType::WishingWell);
  else reward();
}

const std::vector<Ref<GameObject>>& WishingWellSceneInstance::TierItems(int tier) const {
  switch (tier) {
    case 0: return _tier0Items;
    case 1: return _tier1Items;
    case 2: return _tier2Items;
    default: return _tier3Items;
  }
}

void WishingWellSceneInstance::RewardWishingWell() {
  const int tier = TierFor(_currentPoint);
  // Tier 0 adds a message and a sound but does not return: an object can still be drawn from
  // _tier0Items.
  if (tier == 0) {
    Message(POPUP_TEXT_KOSONG, _textColor);
    AudioManager::Play("duck");
  }
  std::vector<GameObject*> items;
  for (const auto& t : TierItems(tier))
    if (t) items.push_back(t.Get());
  std::vector<Transform*> spots;
  for (const auto& s : _spawners)
    if (s) spots.push_back(s.Get());
  // Both lists hold only set references by now, and each draw needs at least one entry.
  if (!items.empty() && !spots.empty()) {
    GameObject* templ = items[static_cast<size_t>(WellDraw().Range(0, static_cast<int>(items.size())))];
    Transform* at = spots[static_cast<size_t>(WellDraw().Range(0, static_cast<int>(spots.size())))];
    GameObject* made = gameObject()->world()->Instantiate(templ, at->position(), at->rotation());
    GameManager* gm = GameManager::Instance();
    if (made && gm && gm->WarnetItemParent) made->transform()->SetParent(gm->WarnetItemParent.Get(), true);
    reward_ = made;
  }
  AudioManager::Play("wishingwellInteract");
  ++rewardsGiven_;
  // The score is spent even if nothing could be made for want of items or spots.
  _currentPoint = 0;
  CheckStatusParticle();
}

}  // namespace nk
