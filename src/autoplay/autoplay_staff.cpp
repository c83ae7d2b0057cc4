// The autoplay operator and the café's staff: it talks to the quest givers and follows their
// chains (beating bombers for the guard, bringing each giver his delivery), pays the hired staff
// when it can spare the money, calls the technician after an outage (the cheapest call it can
// afford) and buys the router upgrades once rich.
#include "autoplay/autoplay_operator.h"

#include <algorithm>
#include <cmath>

#include "characters/bomber_npc_script.h"
#include "characters/health_controller.h"
#include "characters/internet_npc_script.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "player/entity_enum_flag.h"
#include "player/pickables_script.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "shop/shop_item_unlockable.h"
#include "staff/gaji_manager.h"
#include "staff/internet_manager.h"

namespace nk {
namespace {

// Money kept back for the café (parts, the next set) before wages or upgrades are paid.
constexpr float STAFF_RESERVE = 120000;
// Paid time left below which the bot pays a worker again.
constexpr float PAY_BELOW_SECONDS = 60;
// Seconds of play between two tries at the same staff errand that came to nothing.
constexpr double STAFF_RETRY_SECONDS = 45;

// The item lying about for a giver's running delivery quest, or null.
GameObject* DeliveryFor(World& world, const NPCQuestScript& giver) {
  EntityEnum kind{};
  std::string quest;
  // DeliveryOf fills in the item kind and the quest id for this type of giver. A giver who is at
  // another quest of his chain gets null even if a fitting item lies about.
  if (!NPCQuestScript::DeliveryOf(giver.NPC_Type, kind, quest) || giver._currentQuest != quest) return nullptr;
  // The first match wins, not the nearest one. An object of the right kind without a
  // PickablesScript is passed over, since the bot has to carry it.
  for (EntityEnumFlag* f : world.FindObjectsOfType<EntityEnumFlag>())
    if (f->GetEntityEnum() == kind && f->GetComponent<PickablesScript>()) return f->gameObject();
  return nullptr;
}

// There is something to say at two moments: before the quest is started, to take it, and once it
// is complete, to hand it in. In between, a talk would change nothing. The trigger must be active
// because TalkTo has to stand in it.
bool Talkable(const QuestManager& q, const NPCQuestScript& giver) {
  if (!giver.HasQuest() || !giver.interactionTrigger || !giver.interactionTrigger->activeInHierarchy()) return false;
  const std::string& id = giver._currentQuest;
  return !q.IsQuestStarted(id) || q.IsQuestComplete(id);
}

const char* StaffName(QuestNPCType t) {
  switch (t) {
    case QuestNPCType::Satpam: return "guard";
    case QuestNPCType::Listrik: return "electrician";
    case QuestNPCType::Emak: return "mother";
    case QuestNPCType::Story: return "story";
  }
  return "?";
}

}  // namespace

// Goes by the technicians' states at the moment of the call, so it must be asked while the repair
// is still under way; a moment later the same outage would count as Other.
IncidentEnd AutoplayOperator::OutageEnd() const {
  // The outage ends inside the technician's repair.
  for (InternetNPCScript* t : gameObject()->world()->FindObjectsOfType<InternetNPCScript>())
    if (t->State() == TeknisiInternetState::Fixing) return IncidentEnd::Technician;
  return IncidentEnd::Other;
}

// Answers whether StaffStep would find an errand. Its conditions mirror those of StaffStep and
// must change together with them, or the brain could start a step that does something else or
// nothing.
bool AutoplayOperator::WantsStaffWork() {
  GameManager* gm = gm_.Get();
  if (!gm) return false;
  World& world = *gameObject()->world();
  // The first call with a game manager hooks the power cut event, and the flag keeps later calls
  // from subscribing again. The listener holds Refs, so a cut that comes after the bot or the
  // manager is gone is ignored.
  if (!staffWatching_) {
    staffWatching_ = true;
    Ref<AutoplayOperator> self(this);
    Ref<GameManager> hub(gm);
    staffPowerOff_ = Subscription(gm->OnMatiLampuMati.listeners(), [self, hub] {
      if (!self || !hub) return;
      const NPCListrikScript* e = hub->tukangListrikScript.Get();
      // A cut is counted against the electrician only while he reports preventing cuts and is out
      // of his idle state.
      if (e && e->PreventsPowerCuts() && e->State() != SatpamState::Idle) ++self->summary_.cutsWhileElectricianPaid;
    });
  }
  // Desk errands come at once: an outage to call for, wages due.
  if (InternetManager* net = InternetManager::Instance())
    if (gm->IsInternetMati() && !net->_hasCalled && gm->Money() >= InternetManager::CALL_NPC_PRICE_SLOW) return true;
  // Wages must fit in what lies above the reserve: 150000 in hand leaves 30000 to spare, and below
  // 120000 the figure is negative. The technician's call above is measured against the whole sum,
  // so an outage may eat into the reserve.
  const float spare = gm->Money() - STAFF_RESERVE;
  if (const SatpamScript* g = gm->satpamScript.Get(); g && g->IsHired() && g->timerPay < PAY_BELOW_SECONDS &&
                                                      spare > GajiManager::SATPAM_COST)
    return true;
  if (const NPCListrikScript* e = gm->tukangListrikScript.Get(); e && e->IsHired() &&
                                                                 e->timerPay < PAY_BELOW_SECONDS &&
                                                                 spare > GajiManager::TUKANG_LISTRIK_COST)
    return true;
  // Only the errands below wait for the retry time; the desk errands above have already returned.
  // After a fruitless step begun at second 100, givers and bombers are not looked at again until
  // second 145.
  if (world.time().time < nextStaffTry_) return false;
  QuestManager* q = QuestManager::Instance();
  if (!q) return false;
  for (NPCQuestScript* giver : world.FindObjectsOfType<NPCQuestScript>()) {
    if (giver->NPC_Type == QuestNPCType::Story) continue;
    if (Talkable(*q, *giver) || DeliveryFor(world, *giver)) return true;
  }
  // The guard's first quest asks for beaten bombers.
  if (q->IsQuestStarted(std::string(QuestManager::QUEST_SATPAM_1_ID)) &&
      !q->IsQuestComplete(std::string(QuestManager::QUEST_SATPAM_1_ID)))
    for (BomberNPCScript* b : world.FindObjectsOfType<BomberNPCScript>())
      if (!b->IsDead() && !b->isExploding) return true;
  return false;
}

// Runs at most one errand and ends: desk work, then a bomber, then the first giver with a delivery
// or a talk. The next errand is chosen afresh on another call, from the state of the café at that
// time.
Routine AutoplayOperator::StaffStep() {
  Ref<GameManager> gm = gm_;
  if (!gm) co_return;
  World& world = *gameObject()->world();
  // Set before the first wait, so an errand that fails or breaks off is already held back. TalkTo
  // and Deliver put it back to 0 when they succeed; PunchBomber leaves it, so the next bomber
  // waits out the time as well.
  nextStaffTry_ = world.time().time + STAFF_RETRY_SECONDS;
  InternetManager* net = InternetManager::Instance();
  const float spare = gm->Money() - STAFF_RESERVE;
  const SatpamScript* g = gm->satpamScript.Get();
  const NPCListrikScript* e = gm->tukangListrikScript.Get();
  const bool deskErrand = (net && gm->IsInternetMati() && !net->_hasCalled && gm->Money() >= InternetManager::CALL_NPC_PRICE_SLOW) ||
                          (g && g->IsHired() && g->timerPay < PAY_BELOW_SECONDS && spare > GajiManager::SATPAM_COST) ||
                          (e && e->IsHired() && e->timerPay < PAY_BELOW_SECONDS && spare > GajiManager::TUKANG_LISTRIK_COST);
  if (deskErrand) {
    doing_ = "staff errands at the desk";
    co_await EnterDesk();
    // EnterDesk can end without the player at the screen, so the camera is checked before any desk
    // work is done.
    if (player_ && player_->IsOnWarnetCamera()) DoDeskWork();
    co_return;
  }
  QuestManager* q = QuestManager::Instance();
  if (!q) co_return;
  // A bomber for the guard's quest first: he does not wait.
  if (q->IsQuestStarted(std::string(QuestManager::QUEST_SATPAM_1_ID)) &&
      !q->IsQuestComplete(std::string(QuestManager::QUEST_SATPAM_1_ID)))
    for (BomberNPCScript* b : world.FindObjectsOfType<BomberNPCScript>())
      if (!b->IsDead() && !b->isExploding) {
        co_await PunchBomber(Ref<BomberNPCScript>(b));
        // Leaving right after the wait matters: the search result holds plain pointers, and
        // objects in it may have been destroyed while the errand ran. The giver loop below returns
        // after its waits for the same reason.
        co_return;
      }
  for (NPCQuestScript* giver : world.FindObjectsOfType<NPCQuestScript>()) {
    if (giver->NPC_Type == QuestNPCType::Story) continue;
    // The delivery is tested before the talk, so an item lying about is brought to this giver
    // first.
    if (GameObject* item = DeliveryFor(world, *giver)) {
      co_await Deliver(Ref<NPCQuestScript>(giver), Ref<GameObject>(item));
      co_return;
    }
    if (Talkable(*q, *giver)) {
      co_await TalkTo(Ref<NPCQuestScript>(giver));
      co_return;
    }
  }
}

// Where to stand to talk to someone: inside their talk zone but off their body (a zone drawn
// round the speaker has its centre in him), on the floor, the nearest such point to the feet.
Vector3 AutoplayOperator::TalkStand(const Component* zone, const Vector3& speaker) const {
  // The zone's centre is the fallback, returned when the zone has no collider or when no grid
  // point passes the tests below.
  const Vector3 centre = plan_.ZonePoint(zone);
  auto* box = zone->GetComponent<Collider>();
  if (!box) return centre;
  Vector3 lo, hi;
  box->GetWorldBounds(lo, hi);
  constexpr float CLEAR_OF_SPEAKER = 0.75f;
  constexpr float EDGE = 0.15f;  // inside the zone, not on its rim
  auto flat = [](Vector3 d) { return std::hypot(d.x, d.z); };
  Vector3 best = centre;
  float bestDist = 1e9f;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      // A grid of five by five points over the zone's bounds, drawn in by EDGE. For a zone from x
      // = 0 to 3 the columns are 0.15, 0.825, 1.5, 2.175 and 2.85; with the speaker at 1.5, the
      // points of his own row at 0.825 and 2.175 are 0.675 away and drop out, while the outer two
      // stay.
      Vector3 p(lo.x + EDGE + (hi.x - lo.x - 2 * EDGE) * static_cast<float>(i) / 4.f, plan_.floorY(),
                lo.z + EDGE + (hi.z - lo.z - 2 * EDGE) * static_cast<float>(j) / 4.f);
      if (flat(p - speaker) < CLEAR_OF_SPEAKER) continue;
      NavMeshHit hit;
      // The small radius rejects points inside furniture or off the floor instead of moving them
      // to the nearest walkable spot, which might lie outside the zone.
      if (!NavMesh::SamplePosition(p, 0.1f, &hit)) continue;
      const float d = flat(p - Feet());
      if (d < bestDist) bestDist = d, best = p;
    }
  return best;
}

// Walks into the giver's zone, taps Interact once, and works out what happened by comparing the
// quest with its state noted beforehand. The Refs are tested again after the waits, because the
// player, the giver or his zone may vanish meanwhile.
Routine AutoplayOperator::TalkTo(Ref<NPCQuestScript> giver) {
  Ref<PlayerScript> p = player_;
  if (!giver || !p || !giver->interactionTrigger) co_return;
  doing_ = std::string("talking to the ") + StaffName(giver->NPC_Type);
  co_await LeaveInteraction();
  QuestManager* q = QuestManager::Instance();
  // Noted before the talk, since handing in can move the giver on to his next quest and the old id
  // would be lost.
  const std::string before = giver->_currentQuest;
  const bool wasStarted = q && q->IsQuestStarted(before);
  auto* point = giver->interactionTrigger->GetComponent<OnTriggerEnterNPCQuest>();
  if (!point) co_return;
  Ref<OnTriggerEnterNPCQuest> zone(point);
  for (int attempt = 0; attempt < 3 && p && zone && giver; ++attempt) {
    co_await WalkTo(TalkStand(zone.Get(), giver->transform()->position()), 0.25f);
    // The zone may take some frames to register the player after he arrives, so it gets up to 20.
    for (int i = 0; i < 20 && p && zone; ++i) {
      PlayerInteractScript* hands = p->GetPlayerInteractScript();
      if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(zone.Get())) break;
      co_await NextFrame();
    }
    PlayerInteractScript* hands = p ? p->GetPlayerInteractScript() : nullptr;
    // The tap is sent only while this very zone is the current trigger; with another one current
    // it could act on something else. Otherwise the next attempt picks a stand again from where
    // the giver is now.
    if (!hands || !zone || hands->CurrentTriggerEvent() != static_cast<ITriggerEvent*>(zone.Get())) continue;
    co_await Tap("Interact");
    break;
  }
  if (!giver || !q) co_return;
  // Either sign proves the hand-in: the giver has moved on to another quest, or the old one is
  // marked as claimed.
  if (wasStarted && (giver->_currentQuest != before || q->IsCompletedQuestClaimed(before))) {
    ++summary_.questsClaimed;
    Log::Info("autoplay", "handed in " + before);
    // A giver with no quest left has finished his chain, which is what the summary counts as
    // hired.
    if (!giver->HasQuest()) {
      summary_.hired.push_back(StaffName(giver->NPC_Type));
      Log::Info("autoplay", std::string("hired the ") + StaffName(giver->NPC_Type));
    }
    nextStaffTry_ = 0;  // the next errand of the chain may follow at once
  } else if (!wasStarted && q->IsQuestStarted(before)) {
    Log::Info("autoplay", "took the quest " + before);
    nextStaffTry_ = 0;
  } else {
    // Also reached when no attempt got into the zone. The retry time stays as StaffStep set it.
    Log::Warning("autoplay", "could not talk to the " + std::string(StaffName(giver->NPC_Type)) + " about " + before);
  }
}

// Fetches the item, throws it at the giver and takes its disappearance as proof that he received
// it. Up to three throws are made, each from a newly chosen place.
Routine AutoplayOperator::Deliver(Ref<NPCQuestScript> giver, Ref<GameObject> item) {
  Ref<PlayerScript> p = player_;
  if (!giver || !item || !p) co_return;
  doing_ = std::string("bringing the ") + StaffName(giver->NPC_Type) + " his delivery";
  co_await LeaveInteraction();
  co_await Fetch(item);
  // Fetch may come back empty-handed, and then there is nothing to throw or to put away.
  if (!p || !item || p->heldObj.Get() != item.Get()) co_return;
  Ref<Transform> who(giver->transform());
  for (int attempt = 0; attempt < 3 && p && item && who; ++attempt) {
    std::vector<Vector3> around = PointsAround(who->position(), 1.6f);
    if (around.empty()) break;
    co_await WalkTo(around.front(), 0.3f);
    if (!p || !who) break;
    Face(who->position() + Vector3(0, 1.0f, 0));
    co_await NextFrame();
    // Waits up to 60 frames until the hands may throw; the tap follows even if that time runs out.
    for (int i = 0; i < 60 && p && !p->canThrow; ++i) co_await NextFrame();
    co_await Tap("Throw");
    // The Ref turns null once the item is destroyed. If it still exists after 60 frames, the throw
    // counts as a miss.
    for (int i = 0; i < 60 && item; ++i) co_await NextFrame();
    if (!item) {
      Log::Info("autoplay", std::string("brought the ") + StaffName(giver->NPC_Type) + " his delivery");
      nextStaffTry_ = 0;
      co_return;
    }
    // Missed: pick it up again.
    co_await Fetch(item);
    if (!p || p->heldObj.Get() != item.Get()) break;
  }
  // A third miss still ends with the item picked up again, so it is got rid of here to leave the
  // hands free for other work.
  if (p && p->IsHolding()) co_await DisposeHeld();
}

// Each round walks up, aims and punches at most once, for up to 12 rounds. The bomber can die,
// start to explode or be removed during any wait, so done() is asked again before he is used.
Routine AutoplayOperator::PunchBomber(Ref<BomberNPCScript> bomber) {
  Ref<PlayerScript> p = player_;
  if (!bomber || !p) co_return;
  doing_ = "beating a bomber";
  co_await LeaveInteraction();
  auto done = [&] { return !bomber || bomber->IsDead() || bomber->isExploding; };
  for (int round = 0; round < 12 && !done() && p; ++round) {
    Vector3 c = bomber->transform()->position() + Vector3(0, 1.0f, 0);
    std::vector<Vector3> around = PointsAround(bomber->transform()->position(), 0.9f);
    if (around.empty()) break;
    co_await WalkTo(around.front(), 0.3f);
    if (done() || !p) break;
    // Read again after the walk, because he may have moved on in the meantime.
    c = bomber->transform()->position() + Vector3(0, 1.0f, 0);
    Face(c);
    co_await NextFrame();
    // With something else in the line of the punch, the round is given up and the next one walks
    // to a new place.
    if (done() || !AimHits(bomber->gameObject())) continue;
    co_await Tap("Punch");
    for (int i = 0; i < 120 && p && !p->readyToHit; ++i) co_await NextFrame();
  }
  if (bomber && bomber->IsDead() && !bomber->diedOfExploding) Log::Info("autoplay", "beat a bomber for the guard");
}

// Tests each condition again with the money in hand at that moment, since walking to the desk
// takes time and each payment leaves less for the next. The outage comes first, then wages, then
// upgrades.
void AutoplayOperator::DoStaffDeskWork() {
  GameManager* gm = gm_.Get();
  if (!gm) return;
  // The technician: the cheapest call the money covers.
  if (InternetManager* net = InternetManager::Instance(); net && gm->IsInternetMati() && !net->_hasCalled) {
    for (int tier : {0, 1, 2})
      if (gm->Money() >= InternetManager::CallPrice(tier)) {
        if (net->CallNPCInternet(tier)) ++summary_.technicianCalls;
        // Stops at the first tier the money covers, even if the call was refused, so a visit makes
        // at most one call.
        break;
      }
  }
  if (GajiManager* gaji = GajiManager::Instance()) {
    struct Worker {
      bool due;
      float cost;
      int index;
    };
    const SatpamScript* g = gm->satpamScript.Get();
    const NPCListrikScript* e = gm->tukangListrikScript.Get();
    const Worker workers[] = {
        {g && g->IsHired() && g->timerPay < PAY_BELOW_SECONDS, GajiManager::SATPAM_COST, 0},
        {e && e->IsHired() && e->timerPay < PAY_BELOW_SECONDS, GajiManager::TUKANG_LISTRIK_COST, 1}};
    // Money is read anew for each worker. With 150000 in hand 30000 is spare; if the guard's wage
    // took, say, 20000 of it, the electrician's would have to be under 10000.
    for (const Worker& w : workers)
      if (w.due && gm->Money() - STAFF_RESERVE > w.cost && gaji->PaySalary(w.index)) {
        ++summary_.wagesPaid;
        summary_.wagesSpent += w.cost;
      }
  }
  // Router upgrades once the café is well off: the next one not owned.
  if (InternetManager* net = InternetManager::Instance()) {
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    for (int k = 0; k < static_cast<int>(net->ShopItemUnlockables.size()); ++k) {
      const ShopItemUnlockable* item = net->ShopItemUnlockables[static_cast<size_t>(k)].Get();
      // Without a save manager no item counts as owned, and the first valid one is tried.
      if (!item || (save && save->IsItemOwned(item->ItemID()))) continue;
      // At the default richFactor of 3, an upgrade priced 50000 needs more than 120000 + 150000 =
      // 270000 in hand.
      if (gm->Money() > STAFF_RESERVE + richFactor * item->Price() && net->PurchaseSpecialItem(k)) {
        ++summary_.routerUpgrades;
        Log::Info("autoplay", "bought " + item->ItemID() + " for the router");
      }
      // Only the first upgrade not yet owned is considered, so they are bought in list order, one
      // a visit, and one that is too dear holds back those after it.
      break;
    }
  }
}

}  // namespace nk
