// FloorPlan: where the autoplay operator may build computer sets, read from the scene: the café
// room's floor, the way in from the street, and what must stay free (the desk, the deliveries,
// the electricity box and the walks to them).
#pragma once
#include <vector>

#include "platform/math/math.h"

namespace nk {

class Component;
class GameObject;
class World;

// The middle of an object's first collider, or its position without one.
Vector3 CentreOf(const GameObject* go);

// One place for a set: the table's middle on the floor, its chair on the door's side (-z).
struct SetSlot {
  Vector3 table{0, 0, 0};
  bool taken = false;
};

class FloorPlan {
 public:
  // Table, chair and the aisle in front of the chair where the customer arrives (local z).
  static constexpr float HALF_WIDTH = 0.7f;
  static constexpr float BACK = 0.4f;
  static constexpr float FRONT = 2.1f;
  static constexpr float COLUMN_PITCH = 1.5f;
  static constexpr float ROW_PITCH = 2.7f;
  // Half-width of the walks kept free from the street to the desk, deliveries and the box.
  static constexpr float ROUTE_HALF_WIDTH = 0.6f;
  static constexpr float DELIVERY_CLEARANCE = 1.2f;
  static constexpr float SPINE_HALF_WIDTH = 0.7f;

  // Reads the scene; false without a café floor.
  bool Survey(World& world);
  bool surveyed() const { return surveyed_; }

  // The first slot not taken that is free and reachable now, or null. Slots live until the
  // next Survey: keep an index (IndexOf) across frames, never the pointer.
  SetSlot* NextFreeSlot();
  // The slot at `index`, or null for -1 or an index of an older survey beyond the slots.
  SetSlot* SlotAt(int index);
  const SetSlot* SlotAt(int index) const;
  // The index of `slot` among the slots, or -1.
  int IndexOf(const SetSlot* slot) const;
  // Whether the slot's footprint is empty (the placer's overlap test, plus what the bot keeps
  // clear) and customers can walk to its chair.
  bool IsFree(const SetSlot& slot) const;
  const std::vector<SetSlot>& slots() const { return slots_; }
  Vector3 entry() const { return entry_; }
  float floorY() const { return floorY_; }
  // Where to walk to reach a component's zone: its collider's middle on the floor.
  Vector3 ZonePoint(const Component* c) const;

 private:
  bool InReserved(const SetSlot& slot) const;
  bool Overlaps(const SetSlot& slot) const;
  bool Reachable(const SetSlot& slot) const;
  void AddRoute(const Vector3& from, const Vector3& to);

  bool surveyed_ = false;
  Vector3 lo_{0, 0, 0}, hi_{0, 0, 0};  // the floor's bounds
  float floorY_ = 0;
  Vector3 entry_{0, 0, 0};  // where the street's walk comes into the room
  Vector3 spawn_{0, 0, 0};
  std::vector<Vector3> keepClear_;  // points of the routes, kept ROUTE_HALF_WIDTH clear
  std::vector<Vector3> deliveries_;
  std::vector<SetSlot> slots_;
};

}  // namespace nk
