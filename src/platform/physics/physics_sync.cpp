// The physics step: field changes, transforms into Bullet, one step, bodies back to transforms.
#include <algorithm>

#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;
using physics_detail::LocalPose;
using physics_detail::WorldPose;

void PhysicsWorld::Impl::ComputeRelative(const ColliderRecord* r, const Vector3& ownerScale, Pose& out) const {
  // The chain runs from the collider's object upwards; compose it from the top down.
  Pose p{{0, 0, 0}, {1, 0, 0, 0}, ownerScale};
  for (auto it = r->chain.rbegin(); it != r->chain.rend(); ++it) p = p.Then(LocalPose(*it));
  out = p;
}

btTransform PhysicsWorld::Impl::BodyWorldTransform(const BodyRecord* b, const Pose& objectPose) const {
  return ToBt(objectPose.p + objectPose.q * b->com, objectPose.q);
}

Pose PhysicsWorld::Impl::OwnerRigidPose(const ColliderRecord* r) const {
  if (const BodyRecord* b = r->body) {
    if (b->body && b->inWorld && b->dynamic()) {
      const btTransform& t = b->body->getWorldTransform();
      Quaternion q = FromBt(t.getRotation());
      return {FromBt(t.getOrigin()) - q * b->com, q, {1, 1, 1}};
    }
    if (b->body && b->inWorld) return {b->pose.p, b->pose.q, {1, 1, 1}};
    Pose w = WorldPose(b->go->transform());
    return {w.p, w.q, {1, 1, 1}};
  }
  if (r->controller && r->controller != r) {
    Pose w = WorldPose(r->controller->go->transform());
    return {w.p, w.q, {1, 1, 1}};
  }
  return {};
}

void PhysicsWorld::Impl::PlaceOwnObject(ColliderRecord* r, const btTransform& t) {
  r->placed = t;
  r->object->setWorldTransform(t);
  if (r->inWorld) dw.updateSingleAabb(r->object.get());
  r->movedThisStep = true;
}

namespace {
bool ChainIntact(const ColliderRecord* r) {
  const Transform* t = r->go->transform();
  for (const Transform* link : r->chain) {
    if (link != t) return false;
    t = t->parent();
  }
  const GameObject* owner = r->asController ? nullptr : r->ownerObject();
  if (r->participant() && !r->asController) return t == owner->transform();
  return r->asController || t == nullptr;
}
}  // namespace

void PhysicsWorld::Impl::CheckChanges() {
  RefreshRecordLists();
  for (ColliderRecord* r : colliderList) {
    if (r->needsBuild) continue;
    bool trigger = r->asController ? false : r->collider->isTrigger;
    if (!ChainIntact(r)) {
      r->needsOwner = r->needsBuild = true;
    } else if (trigger != r->trigger || r->go->layer() != r->layer || !(r->collider->LocalShape() == r->shape)) {
      r->needsBuild = true;
    }
    if (r->needsBuild) structureDirty = true;
  }
  for (BodyRecord* b : bodyList) {
    const Rigidbody* rb = b->rb;
    if (b->needsBuild) continue;
    if (rb->isKinematic != b->kinematic || rb->mass != b->mass || rb->detectCollisions != b->detect) {
      b->needsBuild = true;
      structureDirty = true;
    } else if (rb->useGravity != b->gravity || rb->drag != b->drag || rb->angularDrag != b->angularDrag ||
               rb->constraints != b->constraints) {
      ApplyBodySettings(b);
    }
  }
}

void PhysicsWorld::Impl::ApplyPending(BodyRecord* b, float dt) {
  Rigidbody::Pending& p = b->rb->pending_.p;
  if (!p.wake && !p.sleep && !p.setVelocity && !p.setAngularVelocity) return;
  Rigidbody::Pending now = p;
  p = Rigidbody::Pending{};
  if (b->kinematic || !b->inWorld) return;
  btRigidBody* body = b->body.get();
  if (now.sleep) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  body->activate(true);
  float invMass = body->getInvMass();
  btVector3 v = now.setVelocity ? ToBt(now.velocity) : body->getLinearVelocity();
  btVector3 dv = ToBt(now.impulse) * invMass + ToBt(now.velocityChange) +
                 (ToBt(now.force) * invMass + ToBt(now.acceleration)) * dt;
  // Frozen axes stay frozen whatever the code asked for.
  body->setLinearVelocity((v + dv) * body->getLinearFactor());
  btVector3 w = now.setAngularVelocity ? ToBt(now.angularVelocity) : body->getAngularVelocity();
  btVector3 dw = body->getInvInertiaTensorWorld() * (ToBt(now.torqueImpulse) + ToBt(now.torque) * dt) +
                 ToBt(now.angularVelocityChange) + ToBt(now.angularAcceleration) * dt;
  body->setAngularVelocity((w + dw) * body->getAngularFactor());
}

void PhysicsWorld::Impl::SyncBodiesIn(float dt) {
  RefreshRecordLists();
  for (BodyRecord* b : bodyList) {
    if (!b->inWorld) continue;
    Pose pose = WorldPose(b->go->transform());
    if (pose.s != b->pose.s) {
      // The parts' sizes change with the scale: rebuild them at the next step.
      for (ColliderRecord* r : b->children) r->needsBuild = true;
      for (ColliderRecord* r : b->attached) r->needsBuild = true;
      structureDirty = true;
    }
    if (b->kinematic) {
      // Every step, so Bullet sees the motion as velocity and pushes what it meets.
      b->body->setWorldTransform(BodyWorldTransform(b, pose));
    } else if (pose.p != b->pose.p || pose.q != b->pose.q) {
      // Moved by code since the last step: take the new pose, keep the velocity.
      b->body->setCenterOfMassTransform(BodyWorldTransform(b, pose));
      b->body->activate(true);
    }
    b->pose = pose;
    ApplyPending(b, dt);
    b->earlierStepVelocity = b->preStepVelocity;
    b->preStepVelocity = b->asleep() ? Vector3{0, 0, 0} : FromBt(b->body->getLinearVelocity());
  }
}

void PhysicsWorld::Impl::SyncColliders() {
  // Controllers first: their children follow them.
  for (auto& [go, r] : controllerByObject) {
    if (!r->inWorld) continue;
    Pose w = WorldPose(r->go->transform());
    btTransform t = ToBt(w.Apply(r->shape.center), w.q);
    // Kinematic: Bullet derives its velocity from the pose change.
    if (!(t == r->placed)) PlaceOwnObject(r, t);
  }
  RefreshRecordLists();
  for (ColliderRecord* r : colliderList) {
    if (r->asController || r->needsBuild) continue;
    Vector3 ownerScale{1, 1, 1};
    if (r->body) ownerScale = r->body->pose.s;
    else if (r->controller) ownerScale = WorldPose(r->controller->go->transform()).s;
    Pose rel;
    ComputeRelative(r, ownerScale, rel);
    if (rel.s != r->scale) {
      r->needsBuild = true;
      structureDirty = true;
      continue;
    }
    r->rel = rel;
    const Vector3 centre = rel.Apply(r->shape.center);
    if (r->solidPartOfBody()) {
      BodyRecord* b = r->body;
      if (r->childIndex < 0 || !b->inWorld) continue;
      btTransform child = ToBt(centre - b->com, rel.q);
      if (!(child == r->placed)) {
        r->placed = child;
        b->compound->updateChildTransform(r->childIndex, child, true);
        b->body->activate(true);
      }
      continue;
    }
    if (!r->object) continue;
    Pose owner = OwnerRigidPose(r);
    btTransform world = ToBt(owner.p, owner.q) * ToBt(centre, rel.q);
    if (!(world == r->placed)) PlaceOwnObject(r, world);
    if (r->controller) continue;  // never sleeps
    bool awake = r->movedThisStep || (r->body && r->body->inWorld && r->body->body->isActive());
    r->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
}

namespace {
int HierarchyDepth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

void PhysicsWorld::Impl::SyncBodiesOut() {
  // Parents first: a body under another moving body (the bones of a ragdoll) takes its world
  // pose after its parent has moved, or the parent's move would carry it off again.
  static thread_local std::vector<std::pair<int, BodyRecord*>> moving;
  moving.clear();
  RefreshRecordLists();
  for (BodyRecord* b : bodyList) {
    if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
    moving.emplace_back(HierarchyDepth(b->go->transform()), b);
  }
  if (moving.size() > 1)
    std::stable_sort(moving.begin(), moving.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : moving) {
    const btTransform& t = b->body->getWorldTransform();
    Quaternion q = FromBt(t.getRotation());
    Vector3 p = FromBt(t.getOrigin()) - q * b->com;
    Transform* tr = b->go->transform();
    tr->SetPositionAndRotation(p, q);
    // Read back, so float rounding in the parent's space is not taken for a move by code.
    b->pose = WorldPose(tr);
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  lastDt = dt;
  Flush();
  CheckChanges();
  Flush();
  SyncBodiesIn(dt);
  SyncColliders();
  UpdateJoints();
  dw.stepSimulation(dt, 1, dt);
  SyncBodiesOut();
  // Queries between steps see where the bodies went.
  dw.updateAabbs();
  RefreshRecordLists();
  for (ColliderRecord* r : colliderList) r->movedThisStep = false;
  UpdateContacts();
}

}  // namespace nk
