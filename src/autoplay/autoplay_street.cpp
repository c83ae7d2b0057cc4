// The bot on the street: between the café's work it plays a round of basketball every few
// in-game hours, throwing each ball at the ring with the player's own throw.
#include <cmath>

#include "activities/on_trigger_npc_basket.h"
#include "autoplay/autoplay_operator.h"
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

}  // namespace

bool AutoplayOperator::WantsStreet() {
  World& world = *gameObject()->world();
  return summary_.hoursPlayed() >= nextBasketHour_ && world.FindObjectOfType<OnTriggerNPCBasket>();
}

Routine AutoplayOperator::StreetStep() { co_await BasketballRound(); }

Routine AutoplayOperator::BasketballRound() {
  World& world = *gameObject()->world();
  Ref<OnTriggerNPCBasket> game(world.FindObjectOfType<OnTriggerNPCBasket>());
  Ref<PlayerScript> p = player_;
  nextBasketHour_ = summary_.hoursPlayed() + STREET_RETRY_HOURS;
  if (!game || !p || game->IsPlaying()) co_return;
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
}

}  // namespace nk
