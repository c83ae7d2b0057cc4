// The autoplay operator's floor plan: rows of set places across the café room, with a spine
// kept free from the door to the back wall (so every row's aisle is reachable) and the walks to
// the desk, the deliveries and the electricity box left open.
#include "autoplay/floor_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "activities/on_trigger_enter_op_warnet_screen.h"
#include "characters/customer_npc_spawner.h"
#include "characters/special_npc_parent_script.h"
#include "core/game_manager.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/shop_instance.h"

namespace nk {
namespace {

// Height is ignored and the edges count as inside. A positive margin widens the rectangle on all
// four sides, which is how callers ask for clearance around a slot.
bool InsideXZ(const Vector3& p, const Vector3& lo, const Vector3& hi, float margin = 0) {
  return p.x >= lo.x - margin && p.x <= hi.x + margin && p.z >= lo.z - margin && p.z <= hi.z + margin;
}

// Layers whose colliders never block a set's place: the floor, people, the player, previews.
uint32_t BlockingLayers() {
  uint32_t mask = Physics::ALL_LAYERS;
  for (const char* name : {"Ground", "Player", "NonCollision", "ObjectGhost", "RaycastThrough", "UI", "InteractableNPC", "People"}) {
    int l = Layers::NameToLayer(name);
    // A name the project has no layer for gives a negative index; it is skipped, since shifting by
    // a negative amount is undefined.
    if (l >= 0) mask &= ~(1u << l);
  }
  return mask;
}

}  // namespace

Vector3 CentreOf(const GameObject* go) {
  if (auto* c = go->GetComponent<Collider>()) {
    Vector3 lo, hi;
    c->GetWorldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return go->transform()->position();
}

// The height comes from floorY_, so within Survey this may only be called once the floor has been
// found.
Vector3 FloorPlan::ZonePoint(const Component* c) const {
  Vector3 p = CentreOf(c->gameObject());
  p.y = floorY_;
  return p;
}

bool FloorPlan::Survey(World& world) {
  // Cleared before anything can fail, so a survey that finds no floor leaves no slots behind. The
  // rebuilt slots all start with taken false, so whoever marked slots before must mark them again.
  surveyed_ = false;
  slots_.clear();
  keepClear_.clear();
  deliveries_.clear();
  GameManager* gm = GameManager::Instance();
  auto* desk = world.FindObjectOfType<OnTriggerEnterOPWarnetScreen>();
  ShopInstance* shop = ShopInstance::Instance();
  if (shop)
    for (const Ref<Transform>& d : shop->Spawners())
      if (d) deliveries_.push_back(d->position());
  Vector3 anchor = desk ? desk->transform()->position() : !deliveries_.empty() ? deliveries_.front() : Vector3(0, 0, 0);

  // The café room: the smallest solid floor under the desk.
  int ground = Layers::NameToLayer("Ground");
  float bestArea = 0;
  for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>()) {
    if (box->isTrigger || box->gameObject()->layer() != ground) continue;
    Vector3 lo, hi;
    box->GetWorldBounds(lo, hi);
    if (!InsideXZ(anchor, lo, hi)) continue;
    float area = (hi.x - lo.x) * (hi.z - lo.z);
    // A bestArea of 0 means nothing found yet. With a 40 by 40 slab (1600) and a 10 by 8 room
    // floor (80) both under the anchor, the room wins in whichever order they come.
    if (bestArea == 0 || area < bestArea) {
      bestArea = area;
      lo_ = lo;
      hi_ = hi;
    }
  }
  if (bestArea == 0) return false;
  floorY_ = hi_.y;

  CustomerNPCSpawner* spawner = gm ? gm->customerSpawner.Get() : nullptr;
  spawn_ = (spawner && !spawner->spawnPoints.empty() && spawner->spawnPoints[0]) ? spawner->spawnPoints[0]->position()
                                                                                   : Vector3((lo_.x + hi_.x) / 2, floorY_, lo_.z - 2);
  Vector3 deskPoint = desk ? ZonePoint(desk) : Vector3((lo_.x + hi_.x) / 2, floorY_, lo_.z + 1);
  // Where the street's walk enters the room: the first point of the walk to the desk inside.
  entry_ = Vector3((lo_.x + hi_.x) / 2, floorY_, lo_.z);
  NavMeshPath path;
  if (NavMesh::CalculatePath(spawn_, deskPoint, &path)) {
    // Looks for the first stretch that goes from outside the room to inside and steps along it in
    // fortieths, so an 8 unit stretch places the entry within 0.2 of the edge. If no stretch
    // crosses, the middle of the low-z edge set above stays.
    for (size_t i = 1; i < path.corners.size(); ++i) {
      Vector3 a = path.corners[i - 1], b = path.corners[i];
      if (InsideXZ(a, lo_, hi_) || !InsideXZ(b, lo_, hi_)) continue;
      for (int s = 0; s <= 40; ++s) {
        Vector3 p = a + (b - a) * (static_cast<float>(s) / 40);
        if (InsideXZ(p, lo_, hi_)) {
          entry_ = p;
          break;
        }
      }
      break;
    }
  }
  // Routes need lo_ and hi_ to drop distant points, and must all be recorded before the slots are
  // filtered against them below.
  AddRoute(spawn_, deskPoint);
  for (const Vector3& d : deliveries_) AddRoute(spawn_, d);
  if (auto* box = world.FindObjectOfType<OnTriggerEnterElectricBox>()) AddRoute(spawn_, ZonePoint(box));

  // Rows from the back wall towards the door, columns outwards from the spine either side.
  constexpr float WALL_MARGIN = 0.15f;
  float spineL = entry_.x - SPINE_HALF_WIDTH, spineR = entry_.x + SPINE_HALF_WIDTH;
  // Each z is a table line, with BACK behind it and FRONT before it. For a room from z 0 to 10 the
  // tables stand at 9.45, 6.75 and 4.05; the next, 1.35, would reach to -0.75 and ends the loop.
  // The pitch of 2.7 leaves 0.2 between footprints 2.5 deep.
  for (float z = hi_.z - WALL_MARGIN - BACK; z - FRONT >= lo_.z + WALL_MARGIN; z -= ROW_PITCH) {
    for (float x = spineL - HALF_WIDTH; x - HALF_WIDTH >= lo_.x + WALL_MARGIN; x -= COLUMN_PITCH)
      slots_.push_back({Vector3(x, floorY_, z)});
    for (float x = spineR + HALF_WIDTH; x + HALF_WIDTH <= hi_.x - WALL_MARGIN; x += COLUMN_PITCH)
      slots_.push_back({Vector3(x, floorY_, z)});
  }
  std::erase_if(slots_, [this](const SetSlot& s) { return InReserved(s); });
  // Nearest the way in first: the shortest walks for customers and for the operator's hands.
  std::sort(slots_.begin(), slots_.end(), [this](const SetSlot& a, const SetSlot& b) {
    return glm::length(a.table - entry_) < glm::length(b.table - entry_);
  });
  surveyed_ = true;
  return true;
}

// Without a usable path only the destination itself is kept clear.
void FloorPlan::AddRoute(const Vector3& from, const Vector3& to) {
  NavMeshPath path;
  if (!NavMesh::CalculatePath(from, to, &path) || path.corners.size() < 2) {
    keepClear_.push_back(to);
    return;
  }
  for (size_t i = 1; i < path.corners.size(); ++i) {
    Vector3 a = path.corners[i - 1], b = path.corners[i];
    // Rounding down makes the spacing 0.25 or a little more, and always under 0.5: a length of 1.1
    // gives 4 steps of 0.275. At least one step avoids dividing by zero when two corners coincide.
    int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.25f));
    for (int s = 0; s <= steps; ++s) {
      Vector3 p = a + (b - a) * (static_cast<float>(s) / steps);
      // Points up to 1 outside the room still count, because the clearance around them can reach
      // over the edge into a slot.
      if (InsideXZ(p, lo_, hi_, 1)) keepClear_.push_back(p);
    }
  }
}

bool FloorPlan::InReserved(const SetSlot& slot) const {
  Vector3 lo(slot.table.x - HALF_WIDTH, 0, slot.table.z - FRONT), hi(slot.table.x + HALF_WIDTH, 0, slot.table.z + BACK);
  for (const Vector3& p : keepClear_)
    if (InsideXZ(p, lo, hi, ROUTE_HALF_WIDTH)) return true;
  for (const Vector3& d : deliveries_)
    if (InsideXZ(d, lo, hi, DELIVERY_CLEARANCE)) return true;
  return false;
}

bool FloorPlan::Overlaps(const SetSlot& slot) const {
  // The box spans 0.1 to 2.0 above the floor, so things lying lower are not met. Its centre sits
  // 0.85 towards the door because FRONT is longer than BACK.
  Vector3 centre(slot.table.x, floorY_ + 1.05f, slot.table.z + (BACK - FRONT) / 2);
  Vector3 half(HALF_WIDTH, 0.95f, (BACK + FRONT) / 2);
  for (Collider* c : Physics::OverlapBox(centre, half, Quaternion(1, 0, 0, 0), BlockingLayers(), true)) {
    // Walkers move on; only what stands there blocks.
    if (c->GetComponentInParent<SpecialNPCParentScript>()) continue;
    return true;
  }
  return false;
}

bool FloorPlan::Reachable(const SetSlot& slot) const {
  // The point lies 1.7 in front of the table, inside the footprint's door end.
  Vector3 aisle(slot.table.x, floorY_, slot.table.z - FRONT + 0.4f);
  NavMeshPath path;
  if (!NavMesh::CalculatePath(spawn_, aisle, &path) || path.status != NavMeshPathStatus::PathComplete ||
      path.corners.empty())
    return false;
  Vector3 end = path.corners.back() - aisle;
  end.y = 0;
  return glm::length(end) < 0.5f;
}

// The cheap list checks run first, then the physics query, then the path search. The taken flag is
// not looked at here.
bool FloorPlan::IsFree(const SetSlot& slot) const { return !InReserved(slot) && !Overlaps(slot) && Reachable(slot); }

// Slots are sorted by distance from the entry, so the first match is the nearest. It is not marked
// taken here; until the caller does so, another call can return the same slot.
SetSlot* FloorPlan::NextFreeSlot() {
  for (SetSlot& s : slots_)
    if (!s.taken && IsFree(s)) return &s;
  return nullptr;
}

const SetSlot* FloorPlan::SlotAt(int index) const {
  return index >= 0 && index < static_cast<int>(slots_.size()) ? &slots_[static_cast<size_t>(index)] : nullptr;
}

// as_const selects the const overload; without it this function would call itself forever. Casting
// const away is sound because this object is not const.
SetSlot* FloorPlan::SlotAt(int index) { return const_cast<SetSlot*>(std::as_const(*this).SlotAt(index)); }

// Compares addresses, not contents, so a copy of a slot gives -1, as does null.
int FloorPlan::IndexOf(const SetSlot* slot) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (&slots_[i] == slot) return static_cast<int>(i);
  return -1;
}

}  // namespace nk
