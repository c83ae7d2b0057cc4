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
#include "platform/physics/collider.h"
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
  if (slot_) {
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
  slot_ = slot;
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
  if (!gm || !shop || !slot_ || bought_) return false;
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
  if (kind == PartKind::Table || !table) return slot_ ? slot_->table + s.at : Vector3(0, 0, 0);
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
  Vector3 p = (kind == PartKind::Table || !table) ? (slot_ ? slot_->table + s.stand : Vector3(0, 0, 0))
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
  co_await WalkTo(standAt, 0.15f);
  static constexpr std::array<Vector2, 9> NUDGES{{{0, 0},
                                                  {0.05f, 0},
                                                  {-0.05f, 0},
                                                  {0, 0.05f},
                                                  {0, -0.05f},
                                                  {0.1f, 0},
                                                  {-0.1f, 0},
                                                  {0, 0.1f},
                                                  {0, -0.1f}}};
  for (const Vector2& n : NUDGES) {
    if (!p || !p->IsHolding()) co_return;
    Face(aimAt + Vector3(n.x, 0, n.y));
    for (int i = 0; i < 4; ++i) co_await NextFrame();
    ObjectPlacer* placer = p ? p->objPlacerScript.Get() : nullptr;
    if (!placer || !placer->GhostObject() || !placer->isOnSurface || placer->isGhostColliding) continue;
    co_await Tap("Place");
    if (p && !p->IsHolding()) co_return;
  }
}

Routine AutoplayOperator::BuildStep() {
  Ref<PlayerScript> p = player_;
  if (!p) co_return;
  if (!slot_) {
    // Hands full without a set to build (a part picked up some other way): put it down.
    co_await PlaceHeld(Feet(), Feet() + p->transform()->forward() * 1.5f);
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
    slot_->taken = true;
    slot_ = nullptr;
    placeTries_ = 0;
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
    built_.push_back(BuiltSet{table_, set, placed_});
    Log::Info("autoplay", "PC " + std::to_string(set->PCNumber()) + " is built");
  } else {
    Log::Warning("autoplay", "a set did not register after its six parts");
  }
  if (slot_) slot_->taken = true;
  slot_ = nullptr;
  table_ = nullptr;
  placed_ = {};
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
  std::erase_if(built_, [](const BuiltSet& b) { return !b.table; });
  for (BuiltSet& b : built_) {
    ComputerSetScript* set = b.set.Get();
    if (!set || set->IsMade || !b.table->activeInHierarchy()) {
      b.brokenSince = -1;
      continue;
    }
    if (b.brokenSince < 0) b.brokenSince = now;
    if (now - b.brokenSince >= GRACE) return &b;
  }
  return nullptr;
}

Routine AutoplayOperator::Repair(BuiltSet* broken) {
  Ref<PlayerScript> p = player_;
  Ref<GameObject> table = broken->table;
  Ref<ComputerSetScript> set = broken->set;
  std::array<Ref<GameObject>, PART_KINDS> parts = broken->parts;
  broken->brokenSince = -1;
  doing_ = "repairing a set";
  Log::Info("autoplay", "a set lost a part; putting it back");
  for (int k = 1; k < PART_KINDS && table && p; ++k) {
    PartKind kind = static_cast<PartKind>(k);
    Ref<GameObject> part = parts[k];
    if (!set || set->IsMade) break;
    if (!part) continue;
    const std::vector<Ref<Transform>>* list = ListOf(set.Get(), kind);
    bool listed = false;
    for (const Ref<Transform>& t : *list) listed = listed || t.Get() == part->transform();
    if (listed) continue;
    co_await Fetch(part);
    if (!p || !p->IsHolding() || !table) break;
    co_await PlaceHeld(StandPoint(kind, table.Get()), PartPoint(kind, table.Get()));
    for (int i = 0; i < 30; ++i) co_await NextFrame();
  }
}

}  // namespace nk
