// Continuous collision for fast bodies: a step's motion is cut short where the body's swept
// sphere first meets something it collides with, so a small part thrown hard stops at a wall.
#include "platform/core/layers.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

// The nearest surface the sphere meets on its way, among what the body collides with and
// answers (no triggers, not itself), moving towards it.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
  SweepResult(btRigidBody* me_, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs_,
              btDispatcher* dispatcher_, btScalar allowedPenetration_)
      : ClosestConvexResultCallback(from, to),
        me(me_),
        pairs(pairs_),
        dispatcher(dispatcher_),
        allowedPenetration(allowedPenetration_) {
    m_collisionFilterGroup = me->getBroadphaseProxy()->m_collisionFilterGroup;
    m_collisionFilterMask = me->getBroadphaseProxy()->m_collisionFilterMask;
  }
  btRigidBody* me;
  btOverlappingPairCache* pairs;
  btDispatcher* dispatcher;
  btScalar allowedPenetration;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
    if (!pairs->needsBroadphaseCollision(proxy, me->getBroadphaseHandle())) return false;
    return dispatcher->needsResponse(me, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* other = r.m_hitCollisionObject;
    if (other == me || !other->hasContactResponse()) return 1;
    // A compound's part on a layer this body passes through.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* part = PhysicsWorld::Impl::ColliderOf(other, child);
    const auto* body = static_cast<const BodyRecord*>(me->getUserPointer());
    if (part && body && me->getUserIndex() == RECORD_BODY) {
      bool collides = false;
      for (const ColliderRecord* mine : body->children) collides = collides || Layers::Collides(mine->layer, part->layer);
      if (!collides) return 1;
    }
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : other->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Leaving a surface, or sliding along it, is no impact.
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    body->setHitFraction(1);
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    body->predictIntegratedTransform(timeStep, predicted);
    const btScalar threshold = body->getCcdSquareMotionThreshold();
    const btScalar motion = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
    if (getDispatchInfo().m_useContinuous && threshold > 0 && threshold < motion) {
      SweepResult sweep(body, body->getWorldTransform().getOrigin(), predicted.getOrigin(),
                        getBroadphase()->getOverlappingPairCache(), getDispatcher(),
                        getDispatchInfo().m_allowedCcdPenetration);
      btSphereShape sphere(body->getCcdSweptSphereRadius());
      btTransform to = predicted;
      to.setBasis(body->getWorldTransform().getBasis());
      convexSweepTest(&sphere, body->getWorldTransform(), to, sweep);
      if (sweep.hasHit() && sweep.m_closestHitFraction < 1) {
        // Up to the surface; the next step's contact takes the velocity into it.
        body->setHitFraction(sweep.m_closestHitFraction);
        body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
        body->setHitFraction(0);
      }
    }
    body->proceedToTransform(predicted);
  }
}

}  // namespace nk
