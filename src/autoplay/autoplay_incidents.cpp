// The autoplay operator's answers to trouble: punching a watching child or a fighter, and
// ending a power cut by wiring the electricity box with the pointer; the incidents' starts and
// ends go into the summary, with whether the bot's own hands ended them.
#include "autoplay/autoplay_operator.h"

#include "characters/bocah_npc_script.h"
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

// Turns the café's incident events into summary records and gives the brain two tasks for trouble,
// PunchChild and FixPower. Those tasks raise punching_ and wiring_ only around the act itself, and
// the fight-stop and power-on listeners read the flags when their event fires to decide whether
// the bot gets the credit. A flag lowered too early would therefore record the bot's own work as
// Other. The tasks span many frames, so they hold Refs and look at the game's state again between
// steps.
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
    if (self) self->summary_.IncidentEnded(IncidentKind::InternetOutage, IncidentEnd::Other);
  });
  // An incident already on when the bot arrives is its business too.
  if (gm->IsMatiLampu()) summary_.IncidentStarted(IncidentKind::PowerCut);
  // IncidentStarted ignores a kind that is already open, so a start event for the same incident
  // adds no second record.
  if (gm->IsLagiBerantem()) summary_.IncidentStarted(IncidentKind::Fight);
  if (gm->IsInternetMati()) summary_.IncidentStarted(IncidentKind::InternetOutage);
}

// Tries up to three rings of standing points, each wider than the last, and swings only when the
// aim is on the child. childrenPunched rises only if the goal is met right after a swing; a child
// that leaves during a walk is not counted.
Routine AutoplayOperator::PunchChild(Ref<BocahNPCScript> kid) {
  Ref<PlayerScript> p = player_;
  Ref<GameManager> gm = gm_;
  if (!kid || !p || !gm) co_return;
  // Read before the first wait: it fixes whether the end of the café's fight also counts as
  // success in done.
  bool fight = kid->state == CustomerState::Berantem;
  doing_ = fight ? "stopping a fight" : "sending a child off";
  co_await LeaveInteraction();
  auto done = [&] { return !kid || kid->state == CustomerState::Exit || (fight && !gm->IsLagiBerantem()); };
  if (kid->state == CustomerState::WalkToPC && kid->target) {
    // Wait beside the place it is walking to.
    Vector3 spot = kid->target->position();
    Vector3 from = Feet() - spot;
    from.y = 0;
    // With the place at (4, 0, 2) and the feet at (7, 0, 6), from is (3, 0, 4), its unit vector
    // (0.6, 0, 0.8), and the bot stands at (4.66, 0, 2.88). Within a centimetre there is no usable
    // direction to normalise, so a fixed one serves.
    Vector3 stand = spot + (glm::length(from) > 0.01f ? glm::normalize(from) : Vector3(0, 0, -1)) * 1.1f;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(Vector3(stand.x, plan_.floorY(), stand.z), 0.6f, &hit)) stand = hit.position;
    co_await WalkTo(Vector3(stand.x, plan_.floorY(), stand.z), 0.25f);
    // Gives up after 1200 frames, so a child that never arrives cannot hold the brain here.
    for (int i = 0; i < 20 * 60 && kid && kid->state == CustomerState::WalkToPC; ++i) co_await NextFrame();
  }
  for (int attempt = 0; attempt < 3 && !done() && p; ++attempt) {
    Vector3 c = kid->transform()->position();
    if (kid->coll) {
      Vector3 lo, hi;
      kid->coll->GetWorldBounds(lo, hi);
      c = (lo + hi) * 0.5f;
    }
    // The radii are 1.0, 1.4 and 1.8 over the three attempts.
    std::vector<Vector3> around = PointsAround(c, 1.0f + 0.4f * static_cast<float>(attempt));
    for (const Vector3& stand : around) {
      if (done() || !p) break;
      co_await WalkTo(stand, 0.2f);
      if (done() || !p) break;
      Face(c);
      co_await NextFrame();
      if (done() || !AimHits(kid->gameObject())) continue;
      // Stays up through the whole swing, because the blow lands some frames after the tap and the
      // fight's end must find it set.
      punching_ = true;
      co_await Tap("Punch");
      // The swing's animation resolves the blow and makes the hands ready again.
      for (int i = 0; i < 120 && p && !p->readyToHit; ++i) co_await NextFrame();
      punching_ = false;
      if (done()) {
        ++summary_.childrenPunched;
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

}  // namespace nk
