// Physics2D: the flat contacts and overlap queries of every enabled Collider2D. Each fixed step
// it finds the colliders that touch in the same flat space and sends the 2D trigger or
// collision hooks (exits, then enters, then stays) to the components of both objects.
#pragma once
#include <cstdint>
#include <vector>

#include "core/collider_2d.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

class RectTransform;

class Physics2D : public WorldService {
 public:
  explicit Physics2D(World& world) : world_(world) {}
  // After the 3D physics of the same step.
  int Order() const override { return 10; }
  void FixedStep(float fixedDt) override;
  void OnWorldShutdown() override { shuttingDown_ = true; }

  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  size_t ColliderCount() const { return colliders_.size(); }

  // Enabled colliders that reach within `radius` of `point`, nearest first. Point and radius
  // are in the element space of `space` (so its scale applies), or in the world's x-y plane
  // when `space` is null.
  static std::vector<Collider2D*> OverlapCircleAll(const RectTransform* space, Vector2 point, float radius);

 private:
  struct Contact {
    uint64_t selfId = 0, otherId = 0;
    Ref<Collider2D> self, other;
    Ref<GameObject> selfObject;
    bool trigger = false;
  };
  enum class Kind { Enter, Stay, Exit };
  void Deliver(const Contact& c, Kind kind);

  World& world_;
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Contact> contacts_;  // directed, sorted by (selfId, otherId)
  bool shuttingDown_ = false;
};

}  // namespace nk
