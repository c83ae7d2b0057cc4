// Joints: a cone-twist constraint per CharacterJoint, made when both bodies are simulated and
// one is dynamic, made again when either body is rebuilt, and let go before a body goes.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

void PhysicsWorld::Impl::AddJoint(CharacterJoint* j) {
  if (j->slot_.record) return;
  auto rec = std::make_unique<JointRecord>();
  rec->joint = j;
  rec->id = j->InstanceID();
  j->slot_.record = rec.get();
  joints.emplace(rec->id, std::move(rec));
}

void PhysicsWorld::Impl::RemoveJoint(CharacterJoint* j) {
  JointRecord* r = j->slot_.record;
  if (!r) return;
  LetGo(r);
  j->slot_.record = nullptr;
  joints.erase(r->id);
}

void PhysicsWorld::Impl::LetGo(JointRecord* j) {
  if (j->constraint) dw.removeConstraint(j->constraint.get());
  j->constraint.reset();
  j->a = j->b = nullptr;
  j->generationA = j->generationB = -1;
}

void PhysicsWorld::Impl::LetGoOf(const BodyRecord* b) {
  for (auto& [id, j] : joints)
    if (j->a == b || j->b == b) LetGo(j.get());
}

namespace {

// The joint's frame in a body's own (centre-of-mass) frame: its x axis is the twist axis.
btTransform FrameIn(const btRigidBody* body, const btTransform& jointWorld) {
  return body->getWorldTransform().inverse() * jointWorld;
}

}  // namespace

void PhysicsWorld::Impl::UpdateJoints() {
  for (auto& [id, jp] : joints) {
    JointRecord* j = jp.get();
    CharacterJoint* joint = j->joint;
    BodyRecord* a = nullptr;
    if (auto it = bodyByObject.find(joint->gameObject()); it != bodyByObject.end()) a = it->second;
    Rigidbody* other = joint->connectedBody.Get();
    BodyRecord* b = other && other->isActiveAndEnabled() ? other->slot_.record : nullptr;
    const bool wanted = a && b && a != b && a->inWorld && b->inWorld && (a->dynamic() || b->dynamic());
    const bool current = j->constraint && j->a == a && j->b == b && j->generationA == a->generation &&
                         j->generationB == b->generation;
    if (current && wanted) continue;
    LetGo(j);
    if (!wanted) continue;

    physics_detail::Pose pose = physics_detail::WorldPose(joint->transform());
    Vector3 at = pose.Apply(joint->anchor);
    Vector3 along = pose.q * joint->axis;
    const float len = glm::length(along);
    along = len > 1e-6f ? along / len : Vector3(0, -1, 0);
    btVector3 xAxis(1, 0, 0), limb = ToBt(along);
    btQuaternion turn = shortestArcQuatNormalize2(xAxis, limb);
    const btTransform world(turn, ToBt(at));
    auto c = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, FrameIn(a->body.get(), world),
                                                     FrameIn(b->body.get(), world));
    constexpr float DEG = math::PI / 180.0f;
    const float swing = std::clamp(joint->swingLimit, 0.0f, 175.0f) * DEG;
    const float twist = std::clamp(joint->twistLimit, 0.0f, 175.0f) * DEG;
    c->setLimit(swing, swing, twist, 0.9f, 0.3f, 1.0f);
    // The two bones overlap where they meet; they must not push each other apart.
    dw.addConstraint(c.get(), true);
    j->constraint = std::move(c);
    j->a = a;
    j->b = b;
    j->generationA = a->generation;
    j->generationB = b->generation;
    a->body->activate(true);
    b->body->activate(true);
  }
}

}  // namespace nk
