// Spreading objects that were created inside one another (a café loaded from a save with
// stacked duplicates) before they meet the physics, so their contacts stay few.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

// Room left between an object moved aside and its neighbour.
constexpr float GAP = 0.02f;
// Deeper than this into anything solid, a free place is not free (a resting object sinks a
// few millimetres into what it stands on).
constexpr float FREE_DEPTH = 0.01f;
// Places tried around one spot at most.
constexpr int MAX_TRIES = 4096;

// One solid collider of an object, as it stands before the object is moved.
struct Part {
  std::unique_ptr<btCollisionShape> shape;
  btTransform at;
  int layer = 0;
};

bool Solid(const ColliderRecord* r) { return r && !r->trigger && r->collider->IsAlive(); }
// Fixed scenery, or a character's capsule (a place on the player's feet is not free either).
bool StaticOrCharacter(const ColliderRecord* r) { return !r->participant() || r->asController; }

// The deepest overlap of one part with what is in the simulation: with dynamic bodies only, or
// with anything solid (static scenery, bodies and characters; never triggers).
struct Deepest : btCollisionWorld::ContactResultCallback {
  Deepest(const btCollisionObject* probe_, int layer_, bool dynamicOnly_)
      : probe(probe_), layer(layer_), dynamicOnly(dynamicOnly_) {}
  const btCollisionObject* probe;
  int layer;
  bool dynamicOnly;
  float depth = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == RECORD_BODY) return !dynamicOnly || static_cast<const BodyRecord*>(o->getUserPointer())->dynamic();
    if (o->getUserIndex() == RECORD_COLLIDER) {
      auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
      return !dynamicOnly && Solid(r) && StaticOrCharacter(r);
    }
    return false;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const ColliderRecord* r = PhysicsWorld::Impl::ColliderOf(other, probeFirst ? i1 : i0);
    if (!Solid(r) || !Layers::Collides(layer, r->layer)) return 0;
    depth = std::max(depth, -cp.getDistance());
    return 0;
  }
};

// The places around one spot, nearest first: a grid of the object's own footprint, ring by
// ring, so objects stacked on the spot end up side by side. Objects from the same spot share
// it, so each place is tried once.
struct Spot {
  Vector3 origin;
  float stepX = 1, stepZ = 1, reach = 0;
  int ring = 0;
  std::vector<Vector3> cells;  // of the current ring, nearest first
  size_t next = 0;
  int tried = 0;
  const ColliderRecord* floor = nullptr;  // the scenery below the spot, if any
  bool floorKnown = false;

  // The next place to try (an offset from the origin); false when none is left within reach.
  bool Next(Vector3& offset) {
    while (next >= cells.size()) {
      ++ring;
      if (static_cast<float>(ring) * std::min(stepX, stepZ) > reach) return false;
      cells.clear();
      next = 0;
      for (int j = -ring; j <= ring; ++j)
        for (int i = -ring; i <= ring; ++i) {
          if (std::max(std::abs(i), std::abs(j)) != ring) continue;
          Vector3 o(static_cast<float>(i) * stepX, 0, static_cast<float>(j) * stepZ);
          if (glm::length(o) <= reach) cells.push_back(o);
        }
      std::stable_sort(cells.begin(), cells.end(),
                       [](const Vector3& a, const Vector3& b) { return glm::length(a) < glm::length(b); });
    }
    if (++tried > MAX_TRIES) return false;
    offset = cells[next++];
    return true;
  }
};

}  // namespace

void PhysicsWorld::Impl::Hold(const GameObject* root, bool held) {
  for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
    ColliderRecord* r = c->slot_.record;
    if (!r) continue;
    if (held && r->inWorld) {
      RemoveObject(r);
      r->needsBuild = true;
    }
    r->held = held;
  }
  for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>(true)) {
    BodyRecord* b = rb->slot_.record;
    if (!b) continue;
    if (held && b->inWorld) TakeOut(b);
    b->held = held;
  }
  structureDirty = true;
}

Physics::SpreadReport PhysicsWorld::SpreadOverlapping(const std::vector<GameObject*>& objects, float maxDistance) {
  Impl& I = *impl_;
  Physics::SpreadReport report;
  // Only a dynamic body is pushed out of another by the physics; the rest stay as they are.
  std::vector<GameObject*> movable;
  for (GameObject* go : objects) {
    auto* rb = go ? go->GetComponent<Rigidbody>() : nullptr;
    if (!rb || !rb->isActiveAndEnabled() || rb->isKinematic || !rb->slot_.record) continue;
    movable.push_back(go);
    I.Hold(go, true);
  }
  // Everything else where its transform is now (a character's capsule is placed at the step).
  SyncTransforms();

  std::map<std::tuple<int, int, int, int, int>, Spot> spots;
  for (GameObject* go : movable) {
    std::vector<Part> parts;
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (Collider* c : go->GetComponentsInChildren<Collider>(false)) {
      if (!c->enabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
      physics_detail::Pose pose = physics_detail::WorldPose(c->transform());
      ColliderShape s = c->LocalShape();
      Part p{MakeShape(s, pose.s), ToBt(pose.Apply(s.center), pose.q), c->gameObject()->layer()};
      btVector3 a, b;
      p.shape->getAabb(p.at, a, b);
      lo.setMin(a);
      hi.setMax(b);
      parts.push_back(std::move(p));
    }
    auto overlap = [&](const Vector3& offset, bool dynamicOnly) {
      float depth = 0;
      for (const Part& p : parts) {
        btCollisionObject probe;
        probe.setCollisionShape(p.shape.get());
        btTransform t = p.at;
        t.setOrigin(t.getOrigin() + ToBt(offset));
        probe.setWorldTransform(t);
        Deepest cb(&probe, p.layer, dynamicOnly);
        I.dw.contactTest(&probe, cb);
        depth = std::max(depth, cb.depth);
      }
      return depth;
    };

    bool keep = parts.empty() || overlap({0, 0, 0}, true) <= Physics::SPREAD_DEPTH;
    if (!keep) {
      if (report.overlapping++ == 0) report.firstAt = go->transform()->position();
      const Vector3 size = FromBt(hi - lo);
      const Vector3 centre = FromBt((lo + hi) * 0.5f);
      auto cell = [](float v) { return static_cast<int>(std::lround(v / 0.05f)); };
      Spot& spot = spots[{cell(centre.x), cell(centre.y), cell(centre.z), cell(size.x), cell(size.z)}];
      if (spot.reach == 0) {
        spot.origin = centre;
        spot.stepX = size.x + GAP;
        spot.stepZ = size.z + GAP;
        spot.reach = maxDistance;
      }
      auto fixed = [](const ColliderRecord* r) { return Solid(r) && !r->participant(); };  // walls, floors
      // The scenery straight below a point: the floor the spot is on, and each place must be on.
      auto floorUnder = [&](const Vector3& p) -> const ColliderRecord* {
        std::vector<Impl::RayHit> hits;
        I.CastRay(p, {0, -1, 0}, 100, fixed, hits);
        const Impl::RayHit* nearest = nullptr;
        for (const Impl::RayHit& h : hits)
          if (!nearest || h.distance < nearest->distance) nearest = &h;
        return nearest ? nearest->rec : nullptr;
      };
      if (!spot.floorKnown) {
        spot.floor = floorUnder(spot.origin);
        spot.floorKnown = true;
      }
      Vector3 offset;
      bool found = false;
      while (!found && spot.Next(offset)) {
        const Vector3 to = spot.origin + offset;
        // Not through a wall or a doorway onto another floor.
        std::vector<Impl::RayHit> hits;
        Vector3 way = to - spot.origin;
        I.CastRay(spot.origin, way / glm::length(way), glm::length(way), fixed, hits);
        if (!hits.empty()) continue;
        const ColliderRecord* floor = floorUnder(to);
        if (!floor || (spot.floor && floor != spot.floor)) continue;
        found = overlap(to - centre, false) <= FREE_DEPTH;
        if (found) offset = to - centre;
      }
      if (found) {
        go->transform()->SetPosition(go->transform()->position() + offset);
        report.moved.push_back(go);
      } else {
        report.unplaced.push_back(go);
        continue;  // held until every other object has its place
      }
    }
    I.Hold(go, false);
    I.Flush();
  }
  for (GameObject* go : report.unplaced) I.Hold(go, false);
  return report;
}

}  // namespace nk
