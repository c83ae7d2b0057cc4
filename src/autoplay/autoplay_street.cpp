// The bot on the street: between the café's work it plays a round of basketball every few
// in-game hours, throwing each ball at the ring with the player's own throw, and at night it
// carries the prizes it won to the wishing well and asks the well for a reward once the points
// reach a tier.
#include <algorithm>
#include <cmath>

#include "activities/on_trigger_npc_basket.h"
#include "activities/on_trigger_wishing_well.h"
#include "activities/wishing_well_scene_instance.h"
#include "autoplay/autoplay_operator.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"

namespace nk {

namespace {

// In-game hours between basketball rounds, and between tries when no ad let a round start.
constexpr float STREET_ROUND_HOURS = 6;
constexpr float STREET_RETRY_HOURS = 2;
// How far off the bot's aim may be, in degrees of pitch either way: some shots miss.
constexpr float STREET_AIM_SPREAD = 1.6f;
// Points from which the bot asks the well for its reward.
constexpr int STREET_WELL_ASK_POINTS = 10;

float StreetFlat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

Vector3 StreetCentreOf(const GameObject* go) {
  if (auto* c = go->GetComponent<Collider>()) {
    Vector3 lo, hi;
    c->GetWorldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return go->transform()->position();
}

// The pitch (degrees, negative up) that sends a throw from `eye` at `speed` down through the
// point `ring` (the ball starts a metre along the aim), by stepping the flight at 60 a second.
float StreetShotPitch(const Vector3& eye, const Vector3& ring, float speed) {
  const float flat = StreetFlat(ring - eye);
  float best = 45, bestMiss = 1e9f;
  for (float up = 20; up < 75; up += 0.1f) {
    const float a = up * math::DEG2RAD;
    float z = std::cos(a), y = eye.y + std::sin(a);
    float vz = speed * std::cos(a), vy = speed * std::sin(a);
    for (int i = 0; i < 600 && z < flat + 1; ++i) {
      vy -= 9.81f / 60;
      float ny = y + vy / 60, nz = z + vz / 60;
      if (vy < 0 && y >= ring.y && ny < ring.y) {
        if (std::abs(z - flat) < bestMiss) bestMiss = std::abs(z - flat), best = up;
        break;
      }
      y = ny, z = nz;
    }
  }
  return -best;
}

bool StreetNight() {
  DayNightManager* clock = DayNightManager::SceneClock();
  return clock && clock->IsNight();
}

}  // namespace

bool AutoplayOperator::WantsStreet() {
  World& world = *gameObject()->world();
  if (auto* game = world.FindObjectOfType<OnTriggerNPCBasket>())
    if (game->IsPlaying() || summary_.hoursPlayed() >= nextBasketHour_) return true;
  if (!StreetNight() || !WishingWellSceneInstance::Instance()) return false;
  GameManager* gm = gm_.Get();
  std::erase_if(spare_, [&](const Ref<GameObject>& r) {
    return !r || !gm || r->transform()->parent() != gm->WarnetItemParent.Get() || !r->activeInHierarchy();
  });
  return !spare_.empty();
}

Routine AutoplayOperator::StreetStep() {
  auto* game = gameObject()->world()->FindObjectOfType<OnTriggerNPCBasket>();
  if (game && (game->IsPlaying() || summary_.hoursPlayed() >= nextBasketHour_)) {
    co_await BasketballRound();
    co_return;
  }
  if (!spare_.empty()) {
    Ref<GameObject> item = spare_.back();
    spare_.pop_back();
    co_await FeedWell(item);
  }
}

Routine AutoplayOperator::BasketballRound() {
  World& world = *gameObject()->world();
  Ref<OnTriggerNPCBasket> game(world.FindObjectOfType<OnTriggerNPCBasket>());
  Ref<PlayerScript> p = player_;
  nextBasketHour_ = summary_.hoursPlayed() + STREET_RETRY_HOURS;
  if (!game || !p) co_return;
  // A game already under way (a talk that was meant for something else) is played out too.
  if (!game->IsPlaying()) {
    doing_ = "going to the basketball man";
    co_await WalkTo(plan_.ZonePoint(game.Get()), 0.4f);
    for (int i = 0; i < 20 && p && game; ++i) {
      PlayerInteractScript* hands = p->GetPlayerInteractScript();
      if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(game.Get())) break;
      co_await NextFrame();
    }
    co_await Tap("Interact");
    // A later round waits for its ad.
    for (int i = 0; i < 60 * 40 && game && !game->IsPlaying(); ++i) co_await NextFrame();
    if (!game || !game->IsPlaying()) {
      Log::Info("autoplay", "basketball: no round (no ad to watch)");
      co_return;
    }
  }
  doing_ = "playing basketball";
  RandomStream& draw = Random::Stream("autoplay-street");
  while (game && game->IsPlaying() && p) {
    const int turn = game->currIdx;
    // The fade, then the ball at the spot.
    for (int i = 0; i < 60 * 5 && game && game->IsPlaying() && !game->CurrentBall(); ++i) co_await NextFrame();
    for (int i = 0; i < 70; ++i) co_await NextFrame();
    if (!game || !game->IsPlaying()) break;
    Ref<GameObject> ball(game->CurrentBall());
    if (!ball) continue;
    for (int tries = 0; tries < 3 && ball && p && p->heldObj.Get() != ball.Get(); ++tries) {
      Face(StreetCentreOf(ball.Get()));
      co_await Tap("Interact");
      for (int i = 0; i < 60 && ball && !(p->heldObj.Get() == ball.Get() && p->canThrow); ++i) co_await NextFrame();
    }
    FirstPersonController* fpc = p ? p->_playerController.Get() : nullptr;
    if (ball && fpc && p->heldObj.Get() == ball.Get() && game->triggerRingBasket) {
      const Vector3 eye = p->transform()->position();
      const Vector3 ring = game->triggerRingBasket->transform()->position();
      auto* body = ball->GetComponent<Rigidbody>();
      const float speed = p->throwForce / (body ? body->mass : 1.0f);
      const float miss = draw.Range(-STREET_AIM_SPREAD, STREET_AIM_SPREAD);
      fpc->SetLookAngles(StreetShotPitch(eye, ring, speed) + miss,
                         std::atan2(ring.x - eye.x, ring.z - eye.z) * math::RAD2DEG);
      co_await NextFrame();
      co_await Tap("Throw");
    } else if (ball) {
      // The ball could not be taken up: the turn is given up so the player is not left at the
      // spot.
      Log::Info("autoplay", "basketball: could not take the ball of turn " + std::to_string(turn + 1));
      world.Destroy(ball.Get());
    }
    for (int i = 0; i < 60 * 10 && game && game->IsPlaying() && game->currIdx == turn; ++i) co_await NextFrame();
  }
  if (!game) co_return;
  ++basketRounds_;
  nextBasketHour_ = summary_.hoursPlayed() + STREET_ROUND_HOURS;
  Log::Info("autoplay", "basketball round " + std::to_string(basketRounds_) + ": " +
                            std::to_string(game->LastScore()) + " points" +
                            (game->LastPrize() ? ", won " + game->LastPrize()->name() : std::string()));
  if (GameObject* prize = game->LastPrize()) spare_.emplace_back(prize);
}

Routine AutoplayOperator::FeedWell(Ref<GameObject> item) {
  co_await FeedWellAtRim(item);
  // Out of the well's talk zone on foot before anything else, so the hands see it left.
  GameObject* zone = gameObject()->world()->FindByPath("Places/WishingWell/ThrowZone");
  if (!zone || !player_) co_return;
  const Vector3 mouth = zone->transform()->position();
  std::vector<Vector3> away = PointsAround(Vector3(mouth.x, 0, mouth.z), 3.2f);
  const Vector3 door(0, 0, -1);
  std::sort(away.begin(), away.end(),
            [&](const Vector3& a, const Vector3& b) { return glm::length(a - door) < glm::length(b - door); });
  if (!away.empty()) co_await WalkTo(away.front(), 0.3f);
  for (int i = 0; i < 5; ++i) co_await NextFrame();
}

Routine AutoplayOperator::FeedWellAtRim(Ref<GameObject> item) {
  Ref<PlayerScript> p = player_;
  Ref<WishingWellSceneInstance> well(WishingWellSceneInstance::Instance());
  World& world = *gameObject()->world();
  GameObject* zone = world.FindByPath("Places/WishingWell/ThrowZone");
  if (!p || !item || !well || !zone) co_return;
  const Vector3 mouth = zone->transform()->position();
  doing_ = "fetching a spare item for the well";
  std::vector<Vector3> near = PointsAround(item->transform()->position(), 0.9f);
  if (near.empty()) co_return;
  co_await WalkTo(near.front(), 0.25f);
  for (int tries = 0; tries < 3 && item && p && p->heldObj.Get() != item.Get(); ++tries) {
    Face(StreetCentreOf(item.Get()));
    co_await Tap("Interact");
    for (int i = 0; i < 60 && item && !(p->heldObj.Get() == item.Get() && p->canThrow); ++i) co_await NextFrame();
  }
  if (!item || !p || p->heldObj.Get() != item.Get()) co_return;
  doing_ = "feeding the wishing well";
  std::vector<Vector3> rim = PointsAround(Vector3(mouth.x, 0, mouth.z), 1.3f);
  if (rim.empty()) co_return;
  co_await WalkTo(rim.front(), 0.2f);
  // Looking down into the well: the throw starts a metre along the aim, over its mouth.
  Face(Vector3(mouth.x, mouth.y - 0.6f, mouth.z));
  co_await NextFrame();
  const int fed = well ? well->ItemsFallenIn() : 0;
  co_await Tap("Throw");
  for (int i = 0; i < 60 * 6 && item; ++i) co_await NextFrame();
  if (!well || well->ItemsFallenIn() == fed) {
    Log::Info("autoplay", "the wishing well: the item did not fall in");
    if (p && p->IsHolding()) co_await DisposeHeld();
    co_return;
  }
  ++wellFeeds_;
  Log::Info("autoplay", "the wishing well: fed " + std::to_string(wellFeeds_) + ", points " +
                            std::to_string(well->CurrentPoint()));
  if (well->CurrentPoint() < STREET_WELL_ASK_POINTS || !StreetNight()) co_return;
  auto* talk = world.FindObjectOfType<OnTriggerWishingWell>();
  if (!talk) co_return;
  Ref<OnTriggerWishingWell> zoneRef(talk);
  co_await WalkTo(plan_.ZonePoint(talk), 0.3f);
  for (int i = 0; i < 20 && p && zoneRef; ++i) {
    PlayerInteractScript* hands = p->GetPlayerInteractScript();
    if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(zoneRef.Get())) break;
    co_await NextFrame();
  }
  const int rewards = well->RewardsGiven();
  co_await Tap("Interact");
  for (int i = 0; i < 60 * 40 && well && well->RewardsGiven() == rewards; ++i) co_await NextFrame();
  if (well && well->RewardsGiven() > rewards)
    Log::Info("autoplay", "the wishing well: a reward" +
                              (well->LastReward() ? ": " + well->LastReward()->name() : std::string()));
}

}  // namespace nk
