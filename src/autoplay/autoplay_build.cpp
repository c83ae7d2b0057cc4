// The autoplay operator builds sets: picks a free place and a tier it can afford, buys one part
// at a time at the shop, fetches it from its delivery point with the hands and puts it down
// through the placer's ghost — the table first, the parts on its top, the chair last.
#include <algorithm>
#include <array>

#include "autoplay/autoplay_operator.h"
#include "building/object_placer.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "player/entity_enum_flag.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/shop_instance.h"

namespace nk {
namespace {

// The shop's tab for each kind (cases, monitors, keyboards, tables, mice, chairs).
int TabOf(PartKind kind) {
  switch (kind) {
    case PartKind::Tower: return 0;
    case PartKind::Monitor: return 1;
    case PartKind::Keyboard: return 2;
    case PartKind::Table: return 3;
    case PartKind::Mouse: return 4;
    case PartKind::Chair: return 5;
  }
  return 0;
}

// The slots of a tab from the cheapest item up: tier 1 is the first.
std::vector<int> SlotsByPrice(const ShopInstance* shop, int tab) {
  std::vector<int> slots;
  for (int s = 0; s < ShopInstance::SLOT_COUNT; ++s)
    if (shop->ItemAt(tab, s)) slots.push_back(s);
  std::stable_sort(slots.begin(), slots.end(),
                   [&](int a, int b) { return shop->ItemAt(tab, a)->Price() < shop->ItemAt(tab, b)->Price(); });
  return slots;
}

// Where each part goes and where the player stands to put it there, in the table's frame (its
// chair side is -z); parts on the top take the top's height.
struct PartSpot {
  Vector3 at, stand;
  bool onTop;
};
PartSpot SpotOf(PartKind kind) {
  switch (kind) {
    case PartKind::Table: return {{0, 0, 0}, {0, 0, -1.6f}, false};
    case PartKind::Monitor: return {{0, 0, 0.15f}, {0, 0, -1.4f}, true};
    case PartKind::Keyboard: return {{0, 0, -0.15f}, {0, 0, -1.4f}, true};
    case PartKind::Tower: return {{0.42f, 0, 0.1f}, {0, 0, -1.4f}, true};
    case PartKind::Mouse: return {{0.3f, 0, -0.15f}, {0, 0, -1.4f}, true};
    case PartKind::Chair: return {{0, 0, -0.6f}, {0, 0, -1.6f}, false};
  }
  return {};
}

}  // namespace

ShopItemPC* AutoplayOperator::ItemFor(PartKind kind, int tier) const {
  ShopInstance* shop = ShopInstance::Instance();
  if (!shop || tier < 1) return nullptr;
  std::vector<int> slots = SlotsByPrice(shop, TabOf(kind));
  if (slots.empty()) return nullptr;
  return shop->ItemAt(TabOf(kind), slots[std::min<size_t>(tier - 1, slots.size() - 1)]);
}

int AutoplayOperator::TierCount() const {
  ShopInstance* shop = ShopInstance::Instance();
  if (!shop) return 0;
  size_t n = ShopInstance::SLOT_COUNT;
  for (int k = 0; k < PART_KINDS; ++k) n = std::min(n, SlotsByPrice(shop, TabOf(static_cast<PartKind>(k))).size());
  return static_cast<int>(n);
}

float AutoplayOperator::SetCost(int tier) const {
  float sum = 0;
  for (int k = 0; k < PART_KINDS; ++k) {
    ShopItemPC* item = ItemFor(static_cast<PartKind>(k), tier);
    if (!item) return -1;
    sum += item->Price();
  }
  return sum;
}

int AutoplayOperator::ChooseTier() const {
  GameManager* gm = gm_.Get();
  if (!gm || gm->ComputerSets().empty()) return 1;  // the first set is always the cheap one
  for (int t = TierCount(); t > 1; --t)
    if (gm->Money() >= richFactor * SetCost(t)) return t;
  return 1;
}

bool AutoplayOperator::WantsToBuild() {
  GameManager* gm = gm_.Get();
  if (!gm || !plan_.surveyed() || TierCount() == 0) return false;
  if (slot_ >= 0) {
    ShopItemPC* item = ItemFor(static_cast<PartKind>(nextPart_), 1);
    return item && gm->Money() >= item->Price();
  }
  float cheapest = SetCost(1);
  if (cheapest < 0 || gm->Money() < cheapest) return false;
  // Probing the floor is not free: look again every couple of seconds.
  static constexpr float PROBE_EVERY = 2;
  float now = static_cast<float>(gameObject()->world()->time().time);
  if (now < nextProbe_) return false;
  nextProbe_ = now + PROBE_EVERY;
  SetSlot* slot = plan_.NextFreeSlot();
  if (!slot) return false;
  slot_ = plan_.IndexOf(slot);
  tier_ = ChooseTier();
  nextPart_ = 0;
  table_ = nullptr;
  Log::Info("autoplay", "building a tier " + std::to_string(tier_) + " set at " + std::to_string(slot->table.x) + " " +
                            std::to_string(slot->table.z));
  return true;
}

bool AutoplayOperator::BuyNextPart() {
  GameManager* gm = gm_.Get();
  ShopInstance* shop = ShopInstance::Instance();
  if (!gm || !shop || slot_ < 0 || bought_) return false;
  PartKind kind = static_cast<PartKind>(nextPart_);
  int tab = TabOf(kind);
  std::vector<int> slots = SlotsByPrice(shop, tab);
  shop->OpenShop();
  shop->ChangeShopTabIndex(tab);
  // The set's tier, or the best below it the money still covers.
  for (int t = std::min<int>(tier_, static_cast<int>(slots.size())); t >= 1 && !bought_; --t) {
    ShopItemPC* item = shop->ItemAt(tab, slots[t - 1]);
    if (!item || gm->Money() < item->Price()) continue;
    if (shop->PurchaseItem(slots[t - 1])) bought_ = shop->LastDelivered();
  }
  shop->CloseShop();
  return static_cast<bool>(bought_);
}

Vector3 AutoplayOperator::PartPoint(PartKind kind, const GameObject* table) const {
  PartSpot s = SpotOf(kind);
  const SetSlot* slot = BuildingSlot();
  if (kind == PartKind::Table || !table) return slot ? slot->table + s.at : Vector3(0, 0, 0);
  Transform* t = table->transform();
  Vector3 p = t->TransformPoint(s.at);
  if (s.onTop) {
    Vector3 lo, hi;
    if (auto* c = table->GetComponent<Collider>()) {
      c->GetWorldBounds(lo, hi);
      p.y = hi.y;
    }
  } else {
    p.y = plan_.floorY();
  }
  return p;
}

Vector3 AutoplayOperator::StandPoint(PartKind kind, const GameObject* table) const {
  PartSpot s = SpotOf(kind);
  const SetSlot* slot = BuildingSlot();
  Vector3 p = (kind == PartKind::Table || !table) ? (slot ? slot->table + s.stand : Vector3(0, 0, 0))
                                                   : table->transform()->TransformPoint(s.stand);
  p.y = plan_.floorY();
  return p;
}

Routine AutoplayOperator::Fetch(Ref<GameObject> part) {
  Ref<PlayerScript> p = player_;
  doing_ = "fetching a part";
  // Let a fresh delivery land first.
  for (int i = 0; i < 20 && part; ++i) co_await NextFrame();
  for (int attempt = 0; attempt < 2 && part && p && !p->IsHolding(); ++attempt) {
    std::vector<Vector3> around = PointsAround(CentreOf(part.Get()), 1.2f + 0.3f * static_cast<float>(attempt));
    for (const Vector3& stand : around) {
      if (!part || !p || p->IsHolding()) break;
      co_await WalkTo(stand, 0.2f);
      PlayerInteractScript* zones = p ? p->GetPlayerInteractScript() : nullptr;
      if (!part || !p || (zones && zones->CurrentTriggerEvent())) continue;  // the key would use the zone
      Face(CentreOf(part.Get()));
      co_await NextFrame();
      if (!part || !AimHits(part.Get())) continue;
      co_await Tap("Interact");
      for (int i = 0; i < 60 && p && part && !(p->heldObj.Get() == part.Get() && p->canThrow); ++i) co_await NextFrame();
      if (p && part && p->heldObj.Get() == part.Get()) co_return;
    }
  }
}

Routine AutoplayOperator::PlaceHeld(Vector3 standAt, Vector3 aimAt) {
  Ref<PlayerScript> p = player_;
  doing_ = "placing a part";
  static constexpr std::array<Vector2, 9> NUDGES{{{0, 0},
                                                  {0.05f, 0},
                                                  {-0.05f, 0},
                                                  {0, 0.05f},
                                                  {0, -0.05f},
                                                  {0.1f, 0},
                                                  {-0.1f, 0},
                                                  {0, 0.1f},
                                                  {0, -0.1f}}};
  // The load in the hands hangs out in front of the player: standing close, it blocks its own
  // ghost. Each round without a free ghost steps further back from the spot.
  static constexpr std::array<float, 3> BACK_OFF{0, 0.3f, 0.6f};
  Vector3 away = standAt - aimAt;
  away.y = 0;
  away = glm::length(away) > 0.01f ? glm::normalize(away) : Vector3(0, 0, -1);
  for (float back : BACK_OFF) {
    if (!p || !p->IsHolding()) co_return;
    Vector3 stand = standAt + away * back;
    if (back > 0) {
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(Vector3(stand.x, plan_.floorY(), stand.z), 0.1f, &hit)) break;
    }
    co_await WalkTo(stand, 0.15f);
    bool blockedOnly = true;  // every try found a surface, only something in the way
    for (const Vector2& n : NUDGES) {
      if (!p || !p->IsHolding()) co_return;
      Face(aimAt + Vector3(n.x, 0, n.y));
      for (int i = 0; i < 4; ++i) co_await NextFrame();
      ObjectPlacer* placer = p ? p->objPlacerScript.Get() : nullptr;
      if (!placer || !placer->GhostObject() || !placer->isOnSurface) {
        blockedOnly = false;
        continue;
      }
      if (placer->isGhostColliding) continue;
      co_await Tap("Place");
      if (p && !p->IsHolding()) co_return;
    }
    if (!blockedOnly) break;  // stepping back does not bring a surface under the aim
  }
}

bool AutoplayOperator::RecyclePoint(Vector3& aim, Vector3& centre) const {
  for (EntityEnumFlag* flag : gameObject()->world()->FindObjectsOfType<EntityEnumFlag>()) {
    if (flag->GetEntityEnum() != EntityEnum::RecycleArea || !flag->isActiveAndEnabled()) continue;
    auto* area = flag->GetComponent<Collider>();
    if (!area) continue;
    Vector3 lo, hi;
    area->GetWorldBounds(lo, hi);
    centre = Vector3((lo.x + hi.x) / 2, plan_.floorY(), (lo.z + hi.z) / 2);
    aim = centre;
    // Away from the bin's own solid parts (its post), so a wide part fits on the pad.
    Transform* bin = flag->transform()->parent();
    for (Collider* c : bin ? bin->gameObject()->GetComponentsInChildren<Collider>() : std::vector<Collider*>{}) {
      if (c->isTrigger) continue;
      Vector3 clo, chi;
      c->GetWorldBounds(clo, chi);
      Vector3 d = centre - (clo + chi) * 0.5f;
      d.y = 0;
      if (glm::length(d) > 0.01f) aim += glm::normalize(d) * 0.2f;
    }
    return true;
  }
  return false;
}

Routine AutoplayOperator::DisposeHeld() {
  Ref<PlayerScript> p = player_;
  lastDisposal_ = Disposal::None;
  if (!p || !p->IsHolding()) co_return;
  const std::string what = p->heldObj->name();
  doing_ = "getting rid of a part";
  Vector3 aim, centre;
  if (RecyclePoint(aim, centre)) {
    for (const Vector3& stand : PointsAround(centre, 1.3f)) {
      co_await PlaceHeld(stand, aim);
      if (!p) co_return;
      if (!p->IsHolding()) {
        ++summary_.partsRecycled;
        lastDisposal_ = Disposal::Recycled;
        Log::Info("autoplay", "put the " + what + " on the recycle area");
        co_return;
      }
    }
  }
  // The recycle area is out of reach: any free floor close by, looking away from the feet.
  for (const Vector3& spot : PointsAround(Feet(), 1.4f)) {
    co_await PlaceHeld(Feet(), spot);
    if (!p) co_return;
    if (!p->IsHolding()) {
      ++summary_.partsPutDown;
      lastDisposal_ = Disposal::PutDown;
      Log::Info("autoplay", "put the " + what + " down on the floor");
      co_return;
    }
  }
  // Nowhere to put it down: out of the hands it goes.
  Vector3 ahead = p->transform()->forward();
  ahead.y = 0;
  ahead = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : Vector3(0, 0, 1);
  Face(p->transform()->position() + ahead * 3.0f);
  for (int attempt = 0; attempt < 2 && p && p->IsHolding(); ++attempt) {
    for (int i = 0; i < 60 && p && !p->canThrow; ++i) co_await NextFrame();
    co_await Tap("Throw");
  }
  if (p && !p->IsHolding()) {
    ++summary_.partsThrown;
    lastDisposal_ = Disposal::Thrown;
    Log::Warning("autoplay", "could not put the " + what + " down anywhere; threw it");
  }
}

Routine AutoplayOperator::BuildStep() {
  Ref<PlayerScript> p = player_;
  if (!p) co_return;
  if (!BuildingSlot()) {
    // Hands full without a set to build (a part a repair could not put back, or one picked up
    // some other way): away with it.
    co_await DisposeHeld();
    bought_ = nullptr;
    co_return;
  }
  Ref<GameObject> part = p->IsHolding() ? p->heldObj : bought_;
  PartKind kind = static_cast<PartKind>(nextPart_);
  if (!part) {
    bought_ = nullptr;  // the delivery vanished; buy it again
    co_return;
  }
  if (!p->IsHolding()) co_await Fetch(part);
  if (p && p->IsHolding() && p->heldObj.Get() == part.Get())
    co_await PlaceHeld(StandPoint(kind, table_.Get()), PartPoint(kind, table_.Get()));
  if (!p) co_return;
  if (p->IsHolding()) {
    // Could not put it down there: after a few tries give the place up.
    if (++placeTries_ < 3) co_return;
    Log::Warning("autoplay", "a set's place is blocked; leaving it");
    co_await DisposeHeld();
    AbandonSlot(false);
    co_return;
  }
  if (!part || part->transform()->parent() != gm_->WarnetItemParent.Get() || p->heldObj) co_return;
  placeTries_ = 0;
  bought_ = nullptr;
  if (kind == PartKind::Table) table_ = part;
  placed_[nextPart_] = part;
  ++nextPart_;
  if (nextPart_ < PART_KINDS) co_return;
  // The last part: the set registers once everything has settled in its volume.
  Ref<ComputerSetScript> set = table_ ? table_->GetComponentInChildren<ComputerSetScript>(true) : nullptr;
  for (int i = 0; i < 180 && set && !set->IsMade; ++i) co_await NextFrame();
  if (set && set->IsMade) {
    summary_.SetBuilt(tier_);
    BuiltSet b;
    b.table = table_;
    b.set = set;
    b.parts = placed_;
    b.slot = slot_;
    b.tableAt = table_->transform()->position();
    b.tableYaw = table_->transform()->eulerAngles().y;
    built_.push_back(b);
    Log::Info("autoplay", "PC " + std::to_string(set->PCNumber()) + " is built");
  } else {
    Log::Warning("autoplay", "a set did not register after its six parts; clearing it");
    AbandonSlot(true);
    co_return;
  }
  if (SetSlot* slot = BuildingSlot()) slot->taken = true;
  slot_ = -1;
  table_ = nullptr;
  placed_ = {};
}

void AutoplayOperator::AbandonSlot(bool rebuild) {
  // What was placed so far would stand in the way: it goes to the recycle area.
  BuiltSet b;
  b.table = table_;
  b.parts = placed_;
  b.slot = slot_;
  b.clearing = true;
  b.rebuild = rebuild;
  built_.push_back(b);
  if (SetSlot* slot = BuildingSlot()) slot->taken = true;
  slot_ = -1;
  table_ = nullptr;
  placed_ = {};
  bought_ = nullptr;
  nextPart_ = 0;
  placeTries_ = 0;
}

void AutoplayOperator::ForgetBuilding() {
  slot_ = -1;
  tier_ = 0;
  nextPart_ = 0;
  table_ = nullptr;
  bought_ = nullptr;
  placed_ = {};
  built_.clear();
  placeTries_ = 0;
}

namespace {
const std::vector<Ref<Transform>>* ListOf(const ComputerSetScript* set, PartKind kind) {
  switch (kind) {
    case PartKind::Monitor: return &set->monitor;
    case PartKind::Keyboard: return &set->keyboard;
    case PartKind::Tower: return &set->tower;
    case PartKind::Mouse: return &set->mouse;
    case PartKind::Chair: return &set->chair;
    case PartKind::Table: return nullptr;
  }
  return nullptr;
}
}  // namespace

AutoplayOperator::BuiltSet* AutoplayOperator::BrokenSet() {
  // A set is given a few seconds to settle (a customer sitting down nudges the chair).
  static constexpr float GRACE = 3;
  float now = static_cast<float>(gameObject()->world()->time().time);
  built_.remove_if([](const BuiltSet& b) { return b.cleared || (!b.clearing && !b.table); });
  for (BuiltSet& b : built_) {
    if (b.clearing) return &b;
    ComputerSetScript* set = b.set.Get();
    if (!set || set->IsMade || !b.table->activeInHierarchy()) {
      b.brokenSince = -1;
      b.reported = false;
      continue;
    }
    if (b.brokenSince < 0) b.brokenSince = now;
    if (now - b.brokenSince >= GRACE) return &b;
  }
  return nullptr;
}

bool AutoplayOperator::TableMoved(const BuiltSet& b) const {
  // Further off than a customer's nudge: the parts would go back beside the place, not on it.
  static constexpr float MOVED = 0.25f;
  static constexpr float TURNED = 10;
  const Transform* t = b.table ? b.table->transform() : nullptr;
  if (!t) return true;
  Vector3 d = t->position() - b.tableAt;
  d.y = 0;
  return glm::length(d) > MOVED || std::abs(math::DeltaAngle(t->eulerAngles().y, b.tableYaw)) > TURNED ||
         std::abs(math::DeltaAngle(t->eulerAngles().x, 0)) > TURNED ||
         std::abs(math::DeltaAngle(t->eulerAngles().z, 0)) > TURNED;
}

Routine AutoplayOperator::Repair(BuiltSet* broken) {
  if (broken->clearing) {
    co_await ClearStep(broken);
    co_return;
  }
  Ref<PlayerScript> p = player_;
  Ref<GameObject> table = broken->table;
  Ref<ComputerSetScript> set = broken->set;
  broken->brokenSince = -1;
  doing_ = "repairing a set";
  if (!broken->reported) Log::Info("autoplay", "a set lost a part; putting it back");
  broken->reported = true;
  auto giveUp = [&](const std::string& why) {
    Log::Info("autoplay", why + "; clearing the set to build it again");
    broken->clearing = true;
  };
  if (TableMoved(*broken)) {
    giveUp("a set's table was pushed off its place");
    co_return;
  }
  // One part a trip, so the desk is seen to in between.
  for (int k = 1; k < PART_KINDS; ++k) {
    PartKind kind = static_cast<PartKind>(k);
    Ref<GameObject> part = broken->parts[k];
    if (!part) {
      giveUp("a set's part is gone");
      co_return;
    }
    bool listed = false;
    for (const Ref<Transform>& t : *ListOf(set.Get(), kind)) listed = listed || t.Get() == part->transform();
    if (listed) continue;
    co_await Fetch(part);
    if (!p || !table || !set) co_return;
    if (!p->IsHolding()) {
      if (++broken->failures >= 3) giveUp("a set's part is out of reach");
      co_return;
    }
    co_await PlaceHeld(StandPoint(kind, table.Get()), PartPoint(kind, table.Get()));
    if (p && p->IsHolding()) {
      // It does not go back in: rather than stand there holding it, the bot lets it go.
      co_await DisposeHeld();
      giveUp("the " + part->name() + " does not go back into its set");
    }
    for (int i = 0; i < 30; ++i) co_await NextFrame();
    co_return;
  }
  // Every part is where it belongs and still the set is not whole.
  if (++broken->failures >= 3) giveUp("a set will not come whole again");
}

Routine AutoplayOperator::ClearStep(BuiltSet* b) {
  Ref<PlayerScript> p = player_;
  doing_ = "clearing a set";
  // The parts on the top first, the table last.
  static constexpr std::array<int, PART_KINDS> ORDER{1, 2, 3, 4, 5, 0};
  for (int k : ORDER) {
    Ref<GameObject> part = b->parts[k];
    if (!part) continue;
    b->parts[k] = nullptr;  // tried once: a part out of reach is left where it is
    co_await Fetch(part);
    if (!p || !p->IsHolding()) co_return;
    co_await DisposeHeld();
    co_return;
  }
  // All gone: the place is free for a new set (unless it was given up as blocked).
  if (SetSlot* slot = plan_.SlotAt(b->slot); slot && b->rebuild) slot->taken = false;
  b->cleared = true;
  Log::Info("autoplay", "a set's place is cleared");
}

}  // namespace nk
