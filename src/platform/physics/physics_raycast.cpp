// Exact ray tests against the primitive shapes, with Bullet's broadphase picking the candidates.
// Bullet's own convex ray test misses a box it starts within the margin of and is off by
// millimetres; the placer sets objects on the hit point, so hits here are exact.
#include <cmath>
#include <limits>

#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

constexpr float NO_HIT = std::numeric_limits<float>::infinity();

// Ray (o, d) against a sphere at c; t of the entry, or NO_HIT (also from inside).
float RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, Vector3& n) {
  Vector3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  if (cc < 0) return NO_HIT;  // starts inside
  if (b > 0) return NO_HIT;   // pointing away
  float disc = b * b - cc;
  if (disc < 0) return NO_HIT;
  float t = -b - std::sqrt(disc);
  t = std::max(t, 0.0f);
  n = glm::normalize(o + d * t - c);
  return t;
}

float RayBox(const Vector3& o, const Vector3& d, const Vector3& e, Vector3& n) {
  float tmin = -NO_HIT, tmax = NO_HIT;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > e[i]) return NO_HIT;
      continue;
    }
    float t1 = (-e[i] - o[i]) / d[i];
    float t2 = (e[i] - o[i]) / d[i];
    float enterSign = -1;
    if (t1 > t2) std::swap(t1, t2), enterSign = 1;
    if (t1 > tmin) tmin = t1, axis = i, sign = enterSign;
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return NO_HIT;
  }
  if (axis < 0 || tmin < 0) return NO_HIT;  // starts inside, or behind
  n = {0, 0, 0};
  n[axis] = sign;
  return tmin;
}

float RayCapsule(const Vector3& o, const Vector3& d, int axis, float halfSegment, float r, Vector3& n) {
  Vector3 a{0, 0, 0}, b{0, 0, 0};
  a[axis] = -halfSegment;
  b[axis] = halfSegment;
  // Starting inside: the point is within r of the segment.
  float along = std::clamp(o[axis], -halfSegment, halfSegment);
  Vector3 nearest{0, 0, 0};
  nearest[axis] = along;
  if (glm::length(o - nearest) < r) return NO_HIT;
  float best = NO_HIT;
  Vector3 bn;
  // The side: the infinite cylinder, kept where the hit lies between the caps.
  Vector3 o2 = o, d2 = d;
  o2[axis] = 0;
  d2[axis] = 0;
  float A = glm::dot(d2, d2);
  if (A > 1e-12f) {
    float B = glm::dot(o2, d2);
    float C = glm::dot(o2, o2) - r * r;
    float disc = B * B - A * C;
    if (disc >= 0) {
      float t = (-B - std::sqrt(disc)) / A;
      if (t >= 0) {
        Vector3 p = o + d * t;
        if (std::abs(p[axis]) <= halfSegment) {
          best = t;
          bn = p;
          bn[axis] = 0;
          bn = glm::normalize(bn);
        }
      }
    }
  }
  for (const Vector3& c : {a, b}) {
    Vector3 sn;
    float t = RaySphere(o, d, c, r, sn);
    if (t < best) best = t, bn = sn;
  }
  if (best < NO_HIT) n = bn;
  return best;
}

}  // namespace

btTransform PhysicsWorld::Impl::ShapeWorldTransform(const ColliderRecord* r) const {
  if (r->childIndex >= 0 && r->body && r->body->body) return r->body->body->getWorldTransform() * r->placed;
  if (r->object) return r->object->getWorldTransform();
  return r->placed;
}

bool PhysicsWorld::Impl::RayShape(const ColliderRecord* r, const Vector3& origin, const Vector3& dir, float maxDistance,
                                  float& distance, Vector3& normal) const {
  btTransform t = ShapeWorldTransform(r);
  Vector3 o = FromBt(t.invXform(ToBt(origin)));
  Vector3 d = FromBt(t.getBasis().transpose() * ToBt(dir));
  Vector3 e = glm::max(physics_detail::ScaledHalfExtents(r->shape, r->scale), Vector3(1e-4f));
  Vector3 n{0, 1, 0};
  float hit = NO_HIT;
  switch (r->shape.kind) {
    case ColliderShape::Kind::Box: hit = RayBox(o, d, e, n); break;
    case ColliderShape::Kind::Sphere: hit = RaySphere(o, d, {0, 0, 0}, e.x, n); break;
    case ColliderShape::Kind::Capsule: {
      auto [axis, radius, half] = physics_detail::CapsuleOf(r->shape, e);
      hit = RayCapsule(o, d, axis, half, radius, n);
      break;
    }
  }
  if (!(hit <= maxDistance)) return false;
  distance = hit;
  normal = glm::normalize(FromBt(t.getBasis() * ToBt(n)));
  return true;
}

void PhysicsWorld::Impl::CastRay(const Vector3& origin, const Vector3& dir, float maxDistance,
                                 const std::function<bool(const ColliderRecord*)>& accept, std::vector<RayHit>& out) {
  struct Candidates : btCollisionWorld::RayResultCallback {
    const Impl* self;
    Vector3 origin, dir;
    float maxDistance;
    const std::function<bool(const ColliderRecord*)>* accept;
    std::vector<RayHit>* out;
    void Test(const ColliderRecord* r) const {
      if (!(*accept)(r)) return;
      RayHit h{const_cast<ColliderRecord*>(r), 0, {0, 0, 0}};
      if (self->RayShape(r, origin, dir, maxDistance, h.distance, h.normal)) out->push_back(h);
    }
    // Each candidate is tested here, exactly, and never handed to Bullet's own test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == RECORD_COLLIDER) Test(static_cast<const ColliderRecord*>(o->getUserPointer()));
      else if (o->getUserIndex() == RECORD_BODY)
        for (const ColliderRecord* r : static_cast<const BodyRecord*>(o->getUserPointer())->children) Test(r);
      return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
  } cb;
  cb.self = this;
  cb.origin = origin;
  cb.dir = dir;
  cb.maxDistance = maxDistance;
  cb.accept = &accept;
  cb.out = &out;
  dw.rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), cb);
}

}  // namespace nk
