// The autoplay operator's answers to trouble: punching a watching child or a fighter, and
// ending a power cut by wiring the electricity box with the pointer; the incidents' starts and
// ends go into the summary, with whether the bot's own hands ended them.
#include "autoplay/autoplay_operator.h"

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "computers/computer_set_script.h"
#include "platform/core/log.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/wire.h"

namespace nk {

void AutoplayOperator::Subscribe(GameManager* gm) {
  Ref<AutoplayOperator> self(this);
  powerOff_ = Subscription(gm->OnMatiLampuMati.listeners(), [self] {
    if (self) self->summary_.IncidentStarted(IncidentKind::PowerCut);
  });
  powerOn_ = Subscription(gm->OnMatiLampuNyala.listeners(), [self] {
    if (self) self->summary_.IncidentEnded(IncidentKind::PowerCut, self->wiring_ ? IncidentEnd::FixedAtBox : IncidentEnd::Other);
  });
  fightOn_ = Subscription(gm->berantemStartEvent.listeners(), [self] {
    if (self) self->summary_.IncidentStarted(IncidentKind::Fight);
  });
  fightOff_ = Subscription(gm->berantemStopEvent.listeners(), [self] {
    if (self) self->summary_.IncidentEnded(IncidentKind::Fight, self->punching_ ? IncidentEnd::FighterPunched : IncidentEnd::Other);
  });
  netOff_ = Subscription(gm->OnInternetMati.listeners(), [self] {
    if (self) self->summary_.IncidentStarted(IncidentKind::InternetOutage);
  });
  netOn_ = Subscription(gm->OnInternetNyala.listeners(), [self] {
    if (self) self->summary_.IncidentEnded(IncidentKind::InternetOutage, self->OutageEnd());
  });
  // An incident already on when the bot arrives is its business too.
  if (gm->IsMatiLampu()) summary_.IncidentStarted(IncidentKind::PowerCut);
  if (gm->IsLagiBerantem()) summary_.IncidentStarted(IncidentKind::Fight);
  if (gm->IsInternetMati()) summary_.IncidentStarted(IncidentKind::InternetOutage);
}

namespace {
// Where a child's body is, for aiming at it.
Vector3 ChildCentre(const BocahNPCScript* kid) {
  if (kid->coll) {
    Vector3 lo, hi;
    kid->coll->GetWorldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return kid->transform()->position();
}
}  // namespace

bool AutoplayOperator::PunchStand(Vector3 centre, float reach, const std::vector<Vector3>& tried, Vector3* at) const {
  // Clear of furniture where the floor allows: a body squeezed in beside a chair shoves it.
  for (bool clear : {true, false}) {
    for (const Vector3& p : PointsAround(centre, reach, clear)) {
      Vector3 dir = p - centre;
      dir.y = 0;
      if (glm::length(dir) < 1e-3f) continue;
      dir = glm::normalize(dir);
      bool seen = false;
      for (const Vector3& t : tried) seen = seen || glm::dot(t, dir) > TRIED_DIRECTION;
      if (seen) continue;
      *at = p;
      return true;
    }
  }
  return false;
}

Routine AutoplayOperator::PunchChild(Ref<BocahNPCScript> kid) {
  Ref<PlayerScript> p = player_;
  Ref<GameManager> gm = gm_;
  if (!kid || !p || !gm) co_return;
  bool fight = kid->state == CustomerState::Berantem;
  doing_ = fight ? "stopping a fight" : "sending a child off";
  co_await LeaveInteraction();
  // A watcher out of reach is not worth the café: after a while the desk comes first again.
  static constexpr double GIVE_UP = 30;
  const double until = gameObject()->world()->time().time + GIVE_UP;
  auto late = [&] { return !fight && gameObject()->world()->time().time > until; };
  auto done = [&] { return !kid || kid->state == CustomerState::Exit || (fight && !gm->IsLagiBerantem()) || late(); };
  if (kid->state == CustomerState::WalkToPC && kid->target) {
    // Wait beside the place it is walking to.
    Vector3 spot = kid->target->position();
    Vector3 stand;
    if (!PunchStand(spot, 1.1f, {}, &stand)) {
      Vector3 from = Feet() - spot;
      from.y = 0;
      stand = spot + (glm::length(from) > 0.01f ? glm::normalize(from) : Vector3(0, 0, -1)) * 1.1f;
      NavMeshHit hit;
      if (NavMesh::SamplePosition(Vector3(stand.x, plan_.floorY(), stand.z), 0.6f, &hit)) stand = hit.position;
    }
    co_await WalkTo(Vector3(stand.x, plan_.floorY(), stand.z), 0.25f);
    for (int i = 0; i < 20 * 60 && kid && kid->state == CustomerState::WalkToPC && !late(); ++i) co_await NextFrame();
  }
  // Who a blow goes to: the child, or in a fight the nearer fighter (one blow ends it, and
  // heading for the far one means squeezing past the near one).
  auto target = [&]() -> BocahNPCScript* {
    BocahNPCScript* best = kid.Get();
    ComputerSetScript* set = kid ? kid->pc.Get() : nullptr;
    if (!best || best->state != CustomerState::Berantem || !set) return best;
    float nearest = math::HorizontalDistance(ChildCentre(best), Feet());
    for (BocahNPCScript* other : {set->bocah1.Get(), set->bocah2.Get()}) {
      if (!other || other == best || other->state != CustomerState::Berantem) continue;
      const float d = math::HorizontalDistance(ChildCentre(other), Feet());
      if (d < nearest) best = other, nearest = d;
    }
    return best;
  };
  // Where it stands is read again all along: a watcher turned fighter steps away from the
  // table to clear floor when the fight starts.
  Vector3 last = kid ? ChildCentre(kid.Get()) : Feet();
  auto centre = [&] {
    if (BocahNPCScript* t = target()) last = ChildCentre(t);
    return last;
  };
  for (int attempt = 0; attempt < 3 && !done() && p; ++attempt) {
    const float reach = 1.0f + 0.4f * static_cast<float>(attempt);
    std::vector<Vector3> tried;  // directions from the child already stood in this round
    Vector3 stand;
    while (!done() && p && PunchStand(centre(), reach, tried, &stand)) {
      Vector3 dir = stand - centre();
      dir.y = 0;
      tried.push_back(glm::normalize(dir));
      const Vector3 offset = stand - centre();
      // The stand moves with the child, on the same side of it.
      co_await WalkAlong(
          [&, offset] {
            const Vector3 at = centre() + offset;
            // Carried next to furniture with the child: the nearest clear stand round it instead.
            Vector3 clear;
            if (FurnitureGap(at, nullptr) < FURNITURE_MARGIN && PunchStand(centre(), reach, {}, &clear)) return clear;
            return at;
          },
          0.2f,
          // A child already as near as the stand is struck from here: squeezing on between it
          // and the furniture only jams the body.
          [&, reach] {
            BocahNPCScript* t = target();
            return t && math::HorizontalDistance(centre(), Feet()) <= reach && CouldStrike(t->gameObject(), centre());
          });
      if (done() || !p) break;
      Face(centre());
      co_await NextFrame();
      BocahNPCScript* aimAt = target();
      if (done() || !aimAt || !AimHits(aimAt->gameObject())) continue;
      punching_ = true;
      co_await Tap("Punch");
      // The swing's animation resolves the blow and makes the hands ready again.
      for (int i = 0; i < 120 && p && !p->readyToHit; ++i) co_await NextFrame();
      punching_ = false;
      if (done()) {
        if (!late()) ++summary_.childrenPunched;
        co_return;
      }
    }
  }
}

Routine AutoplayOperator::FixPower() {
  Ref<PlayerScript> p = player_;
  Ref<GameManager> gm = gm_;
  auto* found = gameObject()->world()->FindObjectOfType<OnTriggerEnterElectricBox>();
  if (!found || !p || !gm) {
    doing_ = "waiting out a power cut";
    // Brain comes straight back here while the power is out; without this frame its loop would
    // spin without yielding.
    co_await NextFrame();
    co_return;
  }
  Ref<OnTriggerEnterElectricBox> box(found);
  doing_ = "going to the electricity box";
  co_await WalkTo(plan_.ZonePoint(box.Get()), 0.25f);
  auto atBox = [&] {
    PlayerInteractScript* zones = p ? p->GetPlayerInteractScript() : nullptr;
    return zones && box && zones->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(box.Get());
  };
  // Arrival is judged by the trigger the player's interact script reports, which gets up to 20
  // frames to change after the walk.
  for (int i = 0; i < 20 && !atBox(); ++i) co_await NextFrame();
  if (!atBox() || !box->CanOpen()) {
    co_await NextFrame();
    co_return;
  }
  // Tapped only when closed, since LeaveInteraction uses the same button to step out.
  if (!box->IsOpen()) co_await Tap("Interact");
  if (!box || !box->IsOpen() || !box->WiringPanel || !box->WiringPanel->activeInHierarchy()) co_return;
  doing_ = "wiring the electricity box";
  // Each loose wire end dragged onto the terminal of its name, one a frame, with the pointer.
  EventSystem& es = gameObject()->world()->Service<EventSystem>();
  wiring_ = true;
  Transform* left = box->WireLeftPanel.Get();
  // Copied into Refs because the loop waits a frame per wire, and the panel's children may change
  // meanwhile.
  std::vector<Ref<Transform>> anchors;
  if (left)
    for (Transform* a : left->children()) anchors.push_back(a);
  for (const Ref<Transform>& anchor : anchors) {
    if (!box || !gm->IsMatiLampu()) break;
    Wire* wire = anchor ? anchor->gameObject()->GetComponentInChildren<Wire>(true) : nullptr;
    Transform* right = box->WireRightPanel.Get();
    Transform* terminal = right && anchor ? right->Find(anchor->gameObject()->name()) : nullptr;
    if (!wire || wire->IsConnected() || !terminal) continue;
    auto* end = wire->gameObject()->GetComponent<RectTransform>();
    auto* goal = terminal->gameObject()->GetComponent<RectTransform>();
    if (!end || !goal) continue;
    es.PointerDrag(end->screenRect().center(), goal->screenRect().center());
    co_await NextFrame();
  }
  // Lowered only after the frame that follows the last drag, so power returning in that frame
  // still counts as FixedAtBox.
  wiring_ = false;
  co_await LeaveInteraction();
}

void AutoplayOperator::ForceIncident() {
  GameManager* gm = gm_.Get();
  if (!gm) return;
  // In turn, skipping what cannot start now (already on, or no set in use for a fight).
  static constexpr int KINDS = 6;
  for (int tried = 0; tried < KINDS; ++tried) {
    const int kind = forcedTurn_;
    const char* name = "";
    forcedTurn_ = (forcedTurn_ + 1) % KINDS;
    switch (kind) {
      case 0:
        if (gm->IsMatiLampu()) continue;
        gm->SetIsMatiLampu(true);
        name = "power cut";
        break;
      case 1:
        if (gm->IsInternetMati()) continue;
        gm->SetIsInternetMati(true);
        name = "internet outage";
        break;
      case 2: {
        // Two children come to a set in use the way an accepted billing brings them.
        CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
        ComputerSetScript* at = nullptr;
        for (ComputerSetScript* set : gm->ComputerSets())
          if (!at && set->State() == PCState::InUse && set->bocahPos1 && set->bocahPos2) at = set;
        if (!spawner || !at || gm->IsLagiBerantem()) continue;
        for (Ref<BocahNPCScript>* slot : {&at->bocah1, &at->bocah2}) {
          if (BocahNPCScript* kid = slot->Get()) kid->Exit();
          *slot = nullptr;
        }
        GameObject* first = spawner->SpawnBocahNonton(at->bocahPos1.Get(), at);
        GameObject* second = spawner->SpawnBocahNonton(at->bocahPos2.Get(), at);
        at->bocah1 = first ? first->GetComponent<BocahNPCScript>() : nullptr;
        at->bocah2 = second ? second->GetComponent<BocahNPCScript>() : nullptr;
        if (!at->bocah1 && !at->bocah2) continue;
        name = "fight";
        break;
      }
      case 3:
      case 4:
      case 5: {
        // The threats come the way their rolls send them: a ghost walks in, a bomber, the sprite.
        CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
        if (!spawner) continue;
        if (kind == 3) spawner->SpawnHantu();
        else if (kind == 4) spawner->SpawnBomberRandomTarget();
        else spawner->SpawnTuyul();
        name = kind == 3 ? "ghost" : kind == 4 ? "bomber" : "tuyul";
        break;
      }
    }
    summary_.IncidentForced(name);
    Log::Info("autoplay", std::string("forced an incident: ") + name);
    return;
  }
}

}  // namespace nk
