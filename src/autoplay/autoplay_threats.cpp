// The autoplay operator against the café's threats: it meets a bomber at his bomb spot and a
// ghost at its haunting spot and punches them down, waits at the till for the sprite and
// punches it the moment it has stolen, buys the one-punch skill once the café can spare it,
// and counts every threat it met with how it ended.
#include <algorithm>
#include <string>

#include "autoplay/autoplay_operator.h"
#include "characters/bomber_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/hantu_npc_script.h"
#include "characters/health_controller.h"
#include "characters/npc_tuyul_script.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "player/player_script.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"

namespace nk {

namespace {

constexpr const char* ONE_PUNCH_ITEM = "special2";
// Longest the bot stays on one threat before the café comes first again.
constexpr double THREAT_GIVE_UP_SECONDS = 60;

bool AliveThreat(const HealthController* hc) { return hc && !hc->isDead; }

// A sprite worth the bot's time: on its way, at the money, or running off with some.
bool SpriteToStop(const NPCTuyulScript* s) {
  if (s->hasHit) return false;
  return s->State() != TeknisiInternetState::Exit || s->moneyDicolong > 0;
}

// The middle of what the punch must strike.
Vector3 ThreatCentre(const GameObject* go) {
  if (auto* c = go->GetComponent<Collider>()) {
    Vector3 lo, hi;
    c->GetWorldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return go->transform()->position() + Vector3(0, 1, 0);
}

}  // namespace

GameObject* AutoplayOperator::ThreatToFight() const {
  World* w = gameObject()->world();
  // The bomb first: it takes the sets with it.
  for (BomberNPCScript* b : w->FindObjectsOfType<BomberNPCScript>())
    if (AliveThreat(b->hc.Get()) && b->state == CustomerState::WalkToPC) return b->gameObject();
  for (HantuNPCScript* h : w->FindObjectsOfType<HantuNPCScript>())
    if (AliveThreat(h->hc.Get())) return h->gameObject();
  for (NPCTuyulScript* s : w->FindObjectsOfType<NPCTuyulScript>())
    if (SpriteToStop(s)) return s->gameObject();
  return nullptr;
}

void AutoplayOperator::WatchThreats() {
  World* w = gameObject()->world();
  auto track = [&](GameObject* go, const char* kind) {
    for (const TrackedThreat& t : threats_)
      if (t.who.Get() == go) return;
    threats_.push_back({Ref<GameObject>(go), kind});
    ++summary_.threatsMet[kind];
  };
  for (BomberNPCScript* b : w->FindObjectsOfType<BomberNPCScript>()) track(b->gameObject(), "bomber");
  for (HantuNPCScript* h : w->FindObjectsOfType<HantuNPCScript>()) track(h->gameObject(), "ghost");
  for (NPCTuyulScript* s : w->FindObjectsOfType<NPCTuyulScript>()) track(s->gameObject(), "tuyul");
  for (auto it = threats_.begin(); it != threats_.end();) {
    TrackedThreat& t = *it;
    const std::string kind = t.kind;
    std::string end;
    if (t.ended) {
      // Counted; a bomber's body and a punched sprite stay a while.
    } else if (GameObject* go = t.who.Get()) {
      if (auto* b = go->GetComponent<BomberNPCScript>(); b && b->IsDead()) end = b->diedOfExploding ? "exploded" : "beaten";
      if (auto* h = go->GetComponent<HantuNPCScript>()) t.dead = h->IsDead();
      if (auto* s = go->GetComponent<NPCTuyulScript>()) {
        t.stolen = s->moneyDicolong;
        if (s->hasHit) end = s->moneyDicolong > 0 ? "money returned" : "punched away";
      }
    } else if (kind == "ghost") {
      end = t.dead ? "beaten" : "vanished";
    } else if (kind == "tuyul") {
      end = t.stolen > 0 ? "got away with money" : "left";
    } else {
      end = "left";
    }
    if (!end.empty()) {
      t.ended = true;
      ++summary_.threatEnds[kind + " " + end];
      Log::Info("autoplay", kind + ": " + end);
    }
    if (!t.who) it = threats_.erase(it);
    else ++it;
  }
}

bool AutoplayOperator::BuyOnePunch() {
  GameManager* gm = gm_.Get();
  ShopInstance* shop = ShopInstance::Instance();
  if (!gm || !shop || gm->IsOnePunch) return false;
  for (size_t i = 0; i < shop->ShopItemUnlockables.size(); ++i) {
    ShopItemUnlockable* item = shop->ShopItemUnlockables[i].Get();
    if (!item || item->ItemID() != ONE_PUNCH_ITEM) continue;
    // Only out of money the café can spare: a set's parts come first.
    if (gm->Money() < item->Price() * richFactor) return false;
    if (!shop->PurchaseSpecialItem(static_cast<int>(i))) return false;
    Log::Info("autoplay", "bought the one-punch skill");
    return true;
  }
  return false;
}

Routine AutoplayOperator::FightThreat(Ref<GameObject> who) {
  Ref<PlayerScript> p = player_;
  if (!who || !p) co_return;
  World* w = gameObject()->world();
  Ref<BomberNPCScript> bomber = who->GetComponent<BomberNPCScript>();
  Ref<HantuNPCScript> ghost = who->GetComponent<HantuNPCScript>();
  Ref<NPCTuyulScript> sprite = who->GetComponent<NPCTuyulScript>();
  doing_ = bomber ? "fighting a bomber" : ghost ? "fighting a ghost" : "stopping the sprite";
  co_await LeaveInteraction();
  const double until = w->time().time + THREAT_GIVE_UP_SECONDS;
  auto late = [&] { return w->time().time > until; };
  auto done = [&] {
    if (!who || late()) return true;
    if (bomber) return bomber->IsDead();
    if (ghost) return ghost->IsDead();
    return !sprite || !SpriteToStop(sprite.Get());
  };
  // Met where it is going: the bomb spot, the haunting spot, the till.
  Transform* spot = bomber ? bomber->bomberTarget.Get() : ghost ? ghost->hantuTarget.Get() : sprite ? sprite->nyolongPos.Get() : nullptr;
  if (spot) {
    Vector3 from = Feet() - spot->position();
    from.y = 0;
    Vector3 stand = spot->position() + (glm::length(from) > 0.01f ? glm::normalize(from) : Vector3(0, 0, -1)) * 1.1f;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(Vector3(stand.x, plan_.floorY(), stand.z), 0.8f, &hit)) stand = hit.position;
    co_await WalkTo(Vector3(stand.x, plan_.floorY(), stand.z), 0.3f);
  }
  // The sprite is punched once it has the money (a punch before takes nothing back either).
  while (sprite && !done() && sprite->State() != TeknisiInternetState::Exit) co_await NextFrame();
  while (!done() && p) {
    bool swung = false;
    for (const Vector3& stand : PointsAround(ThreatCentre(who.Get()), 0.9f)) {
      if (done() || !p) break;
      if (math::HorizontalDistance(Feet(), ThreatCentre(who.Get())) > 1.3f) co_await WalkTo(stand, 0.25f);
      if (done() || !p) break;
      Face(ThreatCentre(who.Get()));
      co_await NextFrame();
      if (done() || !AimHits(who.Get())) continue;
      punching_ = true;
      co_await Tap("Punch");
      for (int i = 0; i < 120 && p && !p->readyToHit; ++i) co_await NextFrame();
      punching_ = false;
      swung = true;
      break;
    }
    if (!swung) co_await NextFrame();
  }
}

}  // namespace nk
