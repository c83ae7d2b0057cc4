// PhysicsWorld: the Bullet world's set-up and teardown, pair filtering, and the service entry points.
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/core/layers.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {
constexpr float DEACTIVATION_TIME = 0.5f;  // seconds of stillness before a body sleeps

bool LayerBitsCollide(uint32_t a, uint32_t b) {
  for (int la = 0; la < 32; ++la) {
    if (!(a & (1u << la))) continue;
    for (int lb = 0; lb < 32; ++lb)
      if ((b & (1u << lb)) && Layers::Collides(la, lb)) return true;
  }
  return false;
}

// Parts of one compound body can sit on different layers; Bullet asks about each pair of parts.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
  auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
  if (!ra || !rb) return true;
  return Layers::Collides(ra->layer, rb->layer);
}

struct Side {
  bool ok = false;
  bool participant = false;
  uint64_t owner = 0;
  bool dynamic = false;
  bool trigger = false;
  bool detect = true;
  uint32_t layers = 0;
};

Side Describe(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == RECORD_BODY) {
    auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
    s = {!b->empty, true, b->id, b->dynamic(), false, b->detect, b->layerBits};
  } else if (o->getUserIndex() == RECORD_COLLIDER) {
    auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
    uint64_t owner = r->body ? r->body->id : r->controller ? r->controller->id : r->id;
    s = {true, r->participant(), owner, false, r->trigger, r->body ? r->body->detect : true,
         1u << (static_cast<unsigned>(r->layer) & 31u)};
  }
  return s;
}
}  // namespace

PhysicsWorld::Impl::Impl(World& w)
    : world(w), dispatcher(&config), dw(&dispatcher, &broadphase, &solver, &config) {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gDeactivationTime = DEACTIVATION_TIME;
  dw.setGravity(btVector3(0, -9.81f, 0));
  dw.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Static colliders are few to move; the sync updates their bounds itself.
  dw.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [id, j] : joints) LetGo(j.get());
  joints.clear();
  for (auto& [id, b] : bodies)
    if (b->inWorld) dw.removeRigidBody(b->body.get());
  for (auto& [id, r] : colliders) RemoveObject(r.get());
  colliders.clear();
  bodies.clear();
  colliderList.clear();
  bodyList.clear();
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  return PairAllowed(static_cast<const btCollisionObject*>(pa->m_clientObject),
                     static_cast<const btCollisionObject*>(pb->m_clientObject));
}

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) {
  Side a = Describe(oa), b = Describe(ob);
  if (!a.ok || !b.ok || !a.detect || !b.detect) return false;
  if (!a.participant && !b.participant) return false;
  if (a.owner == b.owner) return false;
  // Two solids with no dynamic body between them neither collide nor report.
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
  return LayerBitsCollide(a.layers, b.layers);
}

bool PhysicsWorld::Impl::RecordsMayTouch(const ColliderRecord* a, const ColliderRecord* b) {
  if (!a->participant() && !b->participant()) return false;
  if (a->ownerObject() == b->ownerObject()) return false;
  if ((a->body && !a->body->detect) || (b->body && !b->body->detect)) return false;
  if (!a->trigger && !b->trigger) {
    bool dynamic = (a->body && a->body->dynamic()) || (b->body && b->body->dynamic());
    if (!dynamic) return false;
  }
  return Layers::Collides(a->layer, b->layer);
}

ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == RECORD_COLLIDER) return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() == RECORD_BODY) {
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(childIndex)];
    if (b->children.size() == 1) return b->children.front();
  }
  return nullptr;
}

Vector3 PhysicsWorld::Impl::VelocityAt(const ColliderRecord* r, When when) const {
  if (const BodyRecord* b = r->body) {
    if (!b->inWorld || b->kinematic) return {0, 0, 0};
    if (when == When::BeforeStep) return b->preStepVelocity;
    if (when == When::BeforeEarlierStep) return b->earlierStepVelocity;
    return b->asleep() ? Vector3{0, 0, 0} : FromBt(b->body->getLinearVelocity());
  }
  return {0, 0, 0};
}

// ---------------------------------------------------------------- the service

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  if (impl_->shuttingDown || !(dt > 0)) return;
  impl_->Step(dt);
}

void PhysicsWorld::OnObjectLayerChanged(GameObject* go) {
  for (auto& [id, r] : impl_->colliders)
    if (r->go == go) {
      r->layer = go->layer();
      r->needsBuild = true;
      impl_->structureDirty = true;
    }
}

void PhysicsWorld::OnWorldShutdown() {
  impl_->shuttingDown = true;
  impl_->contacts.clear();
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->dw.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->dw.setGravity(ToBt(g));
  for (auto& [id, b] : impl_->bodies)
    if (b->body) impl_->ApplyBodySettings(b.get());
}

void PhysicsWorld::SyncTransforms() {
  Impl& I = *impl_;
  I.Flush();
  I.CheckChanges();
  I.Flush();
  for (auto& [id, bp] : I.bodies) {
    BodyRecord* b = bp.get();
    if (!b->inWorld) continue;
    physics_detail::Pose pose = physics_detail::WorldPose(b->go->transform());
    if (pose.p != b->pose.p || pose.q != b->pose.q) {
      if (b->kinematic) b->body->setWorldTransform(I.BodyWorldTransform(b, pose));
      else b->body->setCenterOfMassTransform(I.BodyWorldTransform(b, pose));
      b->pose = pose;
      I.dw.updateSingleAabb(b->body.get());
    }
  }
  I.SyncColliders();
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

int PhysicsWorld::OverlappingPairCount() const { return impl_->dw.getPairCache()->getNumOverlappingPairs(); }

int PhysicsWorld::ContactCount() const { return static_cast<int>(impl_->contacts.size()); }

int PhysicsWorld::AwakeBodyCount() const {
  int n = 0;
  for (auto& [id, b] : impl_->bodies)
    if (b->inWorld && b->dynamic() && b->body->isActive()) ++n;
  return n;
}

void PhysicsWorld::AddCollider(Collider* c) { impl_->AddCollider(c); }
void PhysicsWorld::RemoveCollider(Collider* c) { impl_->RemoveCollider(c); }
void PhysicsWorld::AddBody(Rigidbody* rb) { impl_->AddBody(rb); }
void PhysicsWorld::RemoveBody(Rigidbody* rb) { impl_->RemoveBody(rb); }
void PhysicsWorld::AddJoint(CharacterJoint* j) { impl_->AddJoint(j); }
void PhysicsWorld::RemoveJoint(CharacterJoint* j) { impl_->RemoveJoint(j); }
bool PhysicsWorld::JointHolding(const CharacterJoint* j) const {
  const JointRecord* r = j->slot_.record;
  return r && r->constraint;
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb) const {
  const BodyRecord* b = rb->slot_.record;
  if (!b || !b->inWorld || b->kinematic || b->asleep()) return {0, 0, 0};
  return FromBt(b->body->getLinearVelocity());
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody* rb) const {
  const BodyRecord* b = rb->slot_.record;
  if (!b || !b->inWorld || b->kinematic || b->asleep()) return {0, 0, 0};
  return FromBt(b->body->getAngularVelocity());
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
  const BodyRecord* b = rb->slot_.record;
  return b && b->inWorld && b->asleep();
}

Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody* rb) const {
  const BodyRecord* b = rb->slot_.record;
  if (!b || !b->inWorld) return rb->transform()->position();
  physics_detail::Pose pose = physics_detail::WorldPose(rb->transform());
  return pose.p + pose.q * b->com;
}

}  // namespace nk
