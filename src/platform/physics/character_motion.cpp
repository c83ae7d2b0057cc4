// CharacterController motion: capsule sweeps with collide-and-slide, step up and ground test.
#include <algorithm>
#include <cmath>

#include "platform/core/layers.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

// Gap kept between the capsule and what it slides along, so the next sweep starts free.
constexpr float CONTACT_OFFSET = 0.005f;
constexpr int MAX_SLIDES = 4;
constexpr int MAX_RECOVER = 4;

// What the capsule stands on or walks into: static colliders and kinematic bodies.
struct Blockers {
  const GameObject* self;
  int layer;

  bool Blocks(const ColliderRecord* r) const {
    if (!r || r->trigger || !r->collider->IsAlive()) return false;
    if (r->body && r->body->dynamic()) return false;
    if (r->go->transform()->IsChildOf(self->transform())) return false;
    return Layers::Collides(layer, r->go->layer());
  }
  bool MayBlock(const btCollisionObject* o) const {
    if (o->getUserIndex() == RECORD_COLLIDER) return Blocks(static_cast<const ColliderRecord*>(o->getUserPointer()));
    if (o->getUserIndex() == RECORD_BODY) {
      auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
      if (b->dynamic()) return false;
      for (const ColliderRecord* r : b->children)
        if (Blocks(r)) return true;
    }
    return false;
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const Blockers& b, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), blockers(b), dir((to - from).normalized()) {}
  const Blockers& blockers;
  btVector3 dir;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& res, bool normalInWorldSpace) override {
    int child = res.m_localShapeInfo ? res.m_localShapeInfo->m_triangleIndex : -1;
    if (!blockers.Blocks(PhysicsWorld::Impl::ColliderOf(res.m_hitCollisionObject, child))) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? res.m_hitNormalLocal
                                     : res.m_hitCollisionObject->getWorldTransform().getBasis() * res.m_hitNormalLocal;
    // Surfaces the capsule is leaving do not stop it.
    if (n.dot(dir) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(res, normalInWorldSpace);
  }
};

// The deepest overlap with static scenery. Only static colliders push the capsule out: a walker
// or any other kinematic body that moved into it passes through, as it would otherwise shove
// the capsule (and whatever the capsule then pushes) aside with infinite strength.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const Blockers& b, const btCollisionObject* probe_) : blockers(b), probe(probe_) {}
  const Blockers& blockers;
  const btCollisionObject* probe;
  float depth = 0;
  Vector3 push{0, 0, 0};
  static bool Static(const ColliderRecord* r) { return r && !r->participant(); }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() == RECORD_COLLIDER && Static(static_cast<const ColliderRecord*>(o->getUserPointer())) &&
           blockers.MayBlock(o);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const ColliderRecord* r = PhysicsWorld::Impl::ColliderOf(other, probeFirst ? i1 : i0);
    if (!Static(r) || !blockers.Blocks(r)) return 0;
    if (cp.getDistance() < -depth) {
      depth = -cp.getDistance();
      push = FromBt(probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    }
    return 0;
  }
};

struct Mover {
  PhysicsWorld::Impl& impl;
  btDiscreteDynamicsWorld& dw;
  Blockers blockers;
  btCapsuleShape shape;
  float cosSlope;
  CollisionFlags flags = CollisionFlags::None;

  struct Hit {
    bool hit = false;
    float fraction = 1;
    Vector3 normal{0, 0, 0};
    Vector3 point{0, 0, 0};
  };

  Hit Sweep(const Vector3& from, const Vector3& delta) {
    Hit h;
    if (glm::length(delta) < 1e-7f) return h;
    btVector3 f = ToBt(from), t = ToBt(from + delta);
    SweepCallback cb(blockers, f, t);
    dw.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), f), btTransform(btQuaternion::getIdentity(), t), cb);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = cb.m_closestHitFraction;
    h.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    h.point = FromBt(cb.m_hitPointWorld);
    return h;
  }

  // A capsule resting on the edge of a step sees a slanted normal; the face under the edge
  // tells whether it is ground.
  bool WalkableUnder(const Hit& h) {
    Vector3 into(-h.normal.x, 0, -h.normal.z);
    if (glm::length(into) < 1e-4f) return false;
    Vector3 from = h.point + glm::normalize(into) * 0.02f + Vector3(0, 0.05f, 0);
    std::vector<PhysicsWorld::Impl::RayHit> hits;
    impl.CastRay(from, {0, -1, 0}, 0.1f, [this](const ColliderRecord* r) { return blockers.Blocks(r); }, hits);
    const PhysicsWorld::Impl::RayHit* nearest = nullptr;
    for (const auto& hit : hits)
      if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    return nearest && nearest->normal.y >= cosSlope;
  }

  // Moves as far along delta as is free, keeping CONTACT_OFFSET off the surface it meets.
  Hit Advance(Vector3& pos, const Vector3& delta) {
    Hit h = Sweep(pos, delta);
    if (!h.hit) {
      pos += delta;
      return h;
    }
    float len = glm::length(delta);
    float along = std::max(std::abs(glm::dot(delta / len, h.normal)), 0.05f);
    float travel = std::max(0.0f, h.fraction * len - CONTACT_OFFSET / along);
    pos += delta / len * travel;
    return h;
  }

  void Classify(const Vector3& n) {
    if (n.y >= cosSlope) flags = flags | CollisionFlags::Below;
    else if (n.y <= -0.5f) flags = flags | CollisionFlags::Above;
    else flags = flags | CollisionFlags::Sides;
  }

  // Collide and slide. Horizontal moves do not climb what is too steep to walk.
  void Slide(Vector3& pos, Vector3 remaining, bool horizontal) {
    for (int i = 0; i < MAX_SLIDES && glm::length(remaining) > 1e-6f; ++i) {
      Hit h = Advance(pos, remaining);
      if (!h.hit) return;
      Classify(h.normal);
      Vector3 left = remaining * (1 - h.fraction);
      Vector3 n = h.normal;
      if (horizontal && n.y < cosSlope) {
        n.y = 0;
        if (glm::length(n) < 1e-4f) return;  // a ceiling or floor edge: stop
        n = glm::normalize(n);
      }
      remaining = left - n * glm::dot(left, n);
      if (horizontal && h.normal.y < cosSlope) remaining.y = 0;
    }
  }

  void Recover(Vector3& pos) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    for (int i = 0; i < MAX_RECOVER; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      PenetrationCallback cb(blockers, &probe);
      dw.contactTest(&probe, cb);
      if (cb.depth <= 1e-4f) return;
      pos += cb.push * (cb.depth + CONTACT_OFFSET * 0.5f);
    }
  }
};

}  // namespace

CollisionFlags PhysicsWorld::MoveController(CharacterController* cc, const Vector3& motion, Vector3* displacement) {
  Impl& I = *impl_;
  I.Flush();
  *displacement = {0, 0, 0};
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return CollisionFlags::None;
  Transform* tr = cc->transform();
  physics_detail::Pose pose = physics_detail::WorldPose(tr);
  Vector3 s = glm::abs(pose.s);
  float radius = std::max(cc->radius * std::max(s.x, s.z), 0.01f);
  float height = std::max(cc->height * s.y, 2 * radius);
  Vector3 centerOffset = pose.q * (pose.s * cc->center);

  Mover m{I, I.dw, {cc->gameObject(), cc->gameObject()->layer()}, btCapsuleShape(radius, height - 2 * radius),
          std::cos(std::clamp(cc->slopeLimit, 0.0f, 89.0f) * math::DEG2RAD)};
  const Vector3 start = pose.p + centerOffset;
  Vector3 pos = start;
  m.Recover(pos);

  Vector3 horizontal(motion.x, 0, motion.z);
  float up = std::max(motion.y, 0.0f);
  float down = std::max(-motion.y, 0.0f);
  bool walking = glm::length(horizontal) > 1e-6f;
  float stepUp = (walking && cc->isGrounded() && motion.y <= 0) ? std::max(cc->stepOffset, 0.0f) : 0.0f;
  float probe = motion.y <= 0 ? std::max(cc->skinWidth, CONTACT_OFFSET * 2) : 0.0f;

  const float bottom = start.y - height / 2;
  // One attempt: lift by the step, walk, come down by the lift and the fall.
  auto attempt = [&](float lift, Vector3& p) -> bool {
    Vector3 before = p;
    if (lift + up > 0) {
      Mover::Hit h = m.Advance(p, {0, lift + up, 0});
      if (h.hit && up > 0) m.Classify(h.normal);
    }
    float lifted = std::min(p.y - before.y, lift);
    m.Slide(p, horizontal, true);
    float fall = lifted + down;
    float reach = fall + probe;
    Mover::Hit h = m.Sweep(p, {0, -reach, 0});
    if (!h.hit) {
      p.y -= fall;
      return false;
    }
    // Down to the ground, even from within the probe distance below the fall.
    p.y -= std::max(0.0f, h.fraction * reach - CONTACT_OFFSET / std::max(h.normal.y, 0.05f));
    // Standing on a step's edge: ground if the face under it is, and if the edge is no higher
    // than the step allows (the round bottom would otherwise ride up anything).
    if (lift > 0 && h.point.y > bottom + lift + 0.01f) return false;
    if (h.normal.y < m.cosSlope && m.WalkableUnder(h)) h.normal = {0, 1, 0};
    m.Classify(h.normal);
    if (h.normal.y < m.cosSlope) {
      // Too steep to stand on: slide down it with what is left of the fall.
      Vector3 rest{0, -std::max(0.0f, fall - h.fraction * reach), 0};
      m.Slide(p, rest - h.normal * glm::dot(rest, h.normal), false);
      return false;
    }
    return true;
  };

  Vector3 result = pos;
  CollisionFlags saved = m.flags;
  bool landed = attempt(stepUp, result);
  if (stepUp > 0 && !landed) {
    // The step led nowhere walkable: walk again without it.
    m.flags = saved;
    result = pos;
    attempt(0, result);
  }

  Vector3 moved = result - start;
  tr->SetPosition(pose.p + moved);
  if (ColliderRecord* r = cc->slot_.record; r && r->object) {
    physics_detail::Pose now = physics_detail::WorldPose(tr);
    I.PlaceOwnObject(r, ToBt(now.Apply(r->shape.center), now.q));
  }
  *displacement = moved;
  return m.flags;
}

}  // namespace nk
