// Scene queries: ray casts, overlap tests and penetration between two placed colliders.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/physics/physics.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

bool Accepts(const ColliderRecord* r, uint32_t mask, bool triggers) {
  if (!r || !r->collider->IsAlive()) return false;
  if (r->trigger && !triggers) return false;
  return (mask >> (static_cast<unsigned>(r->go->layer()) & 31u)) & 1u;
}

// Coarse test on a Bullet object: could any of its colliders pass?
bool ObjectMayAccept(const btCollisionObject* o, uint32_t mask, bool triggers) {
  if (o->getUserIndex() == RECORD_COLLIDER) return Accepts(static_cast<const ColliderRecord*>(o->getUserPointer()), mask, triggers);
  if (o->getUserIndex() == RECORD_BODY) {
    auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    for (const ColliderRecord* r : b->children)
      if (Accepts(r, mask, triggers)) return true;
  }
  return false;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe_, uint32_t m, bool t) : probe(probe_), mask(m), triggers(t) {}
  const btCollisionObject* probe;
  uint32_t mask;
  bool triggers;
  const GameObject* excludeRoot = nullptr;
  std::set<uint64_t> ids;
  std::vector<ColliderRecord*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRecord* rec = PhysicsWorld::Impl::ColliderOf(other, probeFirst ? i1 : i0);
    if (!Accepts(rec, mask, triggers) || cp.getDistance() >= -Physics::TOUCH_TOLERANCE) return 0;
    if (excludeRoot && rec->go->transform()->IsChildOf(excludeRoot->transform())) return 0;
    if (ids.insert(rec->id).second) found.push_back(rec);
    return 0;
  }
};

struct DeepestPoint : btCollisionWorld::ContactResultCallback {
  explicit DeepestPoint(const btCollisionObject* a_) : a(a_) {}
  const btCollisionObject* a;
  float depth = 0;
  Vector3 direction{0, 0, 0};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < -depth) {
      depth = -cp.getDistance();
      // The normal on B points towards A: A moves along it to get free.
      direction = FromBt(w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    }
    return 0;
  }
};

// Every accepted collider the shape, placed at t, overlaps (none under excludeRoot).
std::vector<ColliderRecord*> Overlapping(btDiscreteDynamicsWorld& dw, btCollisionShape* shape, const btTransform& t,
                                         uint32_t mask, bool triggers, const GameObject* excludeRoot = nullptr) {
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  probe.setWorldTransform(t);
  OverlapCollector cb(&probe, mask, triggers);
  cb.excludeRoot = excludeRoot;
  dw.contactTest(&probe, cb);
  return std::move(cb.found);
}

std::vector<Collider*> Sorted(std::vector<ColliderRecord*> found) {
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (ColliderRecord* r : found) out.push_back(r->collider);
  return out;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit, bool queryTriggers) {
  std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
  if (all.empty()) return false;
  if (hit) *hit = all.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t layerMask, bool queryTriggers) {
  Impl& I = *impl_;
  I.Flush();
  float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return {};
  Vector3 dir = direction / len;
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  std::vector<Impl::RayHit> hits;
  I.CastRay(origin, dir, reach, [&](const ColliderRecord* r) { return Accepts(r, layerMask, queryTriggers); }, hits);
  std::sort(hits.begin(), hits.end(), [](const Impl::RayHit& x, const Impl::RayHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.rec->id < y.rec->id;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const Impl::RayHit& h : hits) {
    RaycastHit r;
    r.collider = h.rec->collider;
    r.distance = h.distance;
    r.point = origin + dir * h.distance;
    r.normal = h.normal;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool queryTriggers) {
  Impl& I = *impl_;
  I.Flush();
  if (!(radius > 0)) return {};
  btSphereShape shape(radius);
  return Sorted(Overlapping(I.dw, &shape, ToBt(center, math::Identity()), layerMask, queryTriggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, uint32_t layerMask, bool queryTriggers) {
  Impl& I = *impl_;
  I.Flush();
  ColliderShape s;
  s.size = halfExtents * 2.0f;
  std::unique_ptr<btCollisionShape> shape = MakeShape(s, {1, 1, 1});
  return Sorted(Overlapping(I.dw, shape.get(), ToBt(center, glm::normalize(rotation)), layerMask, queryTriggers));
}

bool PhysicsWorld::CheckOverlap(const GameObject* root, uint32_t layerMask, bool queryTriggers) {
  if (!root) return false;
  Impl& I = *impl_;
  I.Flush();
  for (Collider* c : root->GetComponentsInChildren<Collider>(false)) {
    if (!c->enabled()) continue;
    physics_detail::Pose pose = physics_detail::WorldPose(c->transform());
    ColliderShape s = c->LocalShape();
    std::unique_ptr<btCollisionShape> shape = MakeShape(s, pose.s);
    if (!Overlapping(I.dw, shape.get(), ToBt(pose.Apply(s.center), pose.q), layerMask, queryTriggers, root).empty())
      return true;
  }
  return false;
}

bool PhysicsWorld::ComputePenetration(const Collider* a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider* b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3* direction, float* distance) {
  if (direction) *direction = {0, 0, 0};
  if (distance) *distance = 0;
  if (!a || !b) return false;
  auto place = [](const Collider* c, const Vector3& p, const Quaternion& q, std::unique_ptr<btCollisionShape>& shape,
                  btCollisionObject& obj) {
    Vector3 scale = c->transform()->lossyScale();
    ColliderShape s = c->LocalShape();
    shape = MakeShape(s, scale);
    obj.setCollisionShape(shape.get());
    Quaternion nq = glm::normalize(q);
    obj.setWorldTransform(ToBt(p + nq * (scale * s.center), nq));
  };
  std::unique_ptr<btCollisionShape> sa, sb;
  btCollisionObject oa, ob;
  place(a, positionA, rotationA, sa, oa);
  place(b, positionB, rotationB, sb, ob);
  DeepestPoint cb(&oa);
  impl_->dw.contactPairTest(&oa, &ob, cb);
  if (cb.depth <= Physics::TOUCH_TOLERANCE) return false;
  if (direction) *direction = glm::normalize(cb.direction);
  if (distance) *distance = cb.depth;
  return true;
}

}  // namespace nk
