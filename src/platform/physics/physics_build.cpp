// Records and their Bullet objects: registration, owner resolution, shapes, compounds, bodies.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {
constexpr int COLLISION_GROUP = 1 << 6;  // Bullet keeps the low bits for its own filters
constexpr float MIN_EXTENT = 1e-4f;
constexpr float MIN_MASS = 1e-4f;
// Below these a body counts as still; after DEACTIVATION_TIME of stillness it sleeps.
constexpr float SLEEP_LINEAR = 0.05f;
constexpr float SLEEP_ANGULAR = 0.08f;

float UnityDragToDamping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  // Bullet scales velocity by (1 - d)^dt each step; match 1 / (1 + drag·dt).
  float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

template <class T>
void InsertById(std::vector<T*>& v, T* r) {
  if (std::find(v.begin(), v.end(), r) != v.end()) return;
  auto at = std::lower_bound(v.begin(), v.end(), r, [](const T* a, const T* b) { return a->id < b->id; });
  v.insert(at, r);
}
}  // namespace

GameObject* ColliderRecord::ownerObject() const {
  if (body) return body->go;
  if (controller) return controller->go;
  return go;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale) {
  Vector3 e = glm::max(physics_detail::ScaledHalfExtents(shape, scale), Vector3(MIN_EXTENT));
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(e));
      // The margin lies inside the box; keep it well below the thinnest side.
      box->setMargin(std::min(0.04f, 0.25f * std::min({e.x, e.y, e.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(e.x);
    case ColliderShape::Kind::Capsule: {
      auto [axis, r, half] = physics_detail::CapsuleOf(shape, e);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * half);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
      return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
  }
  return nullptr;
}

float ShapeVolume(const ColliderShape& shape, const Vector3& scale) {
  Vector3 e = physics_detail::ScaledHalfExtents(shape, scale);
  constexpr float PI = math::PI;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: return 8 * e.x * e.y * e.z;
    case ColliderShape::Kind::Sphere: return 4.0f / 3.0f * PI * e.x * e.x * e.x;
    case ColliderShape::Kind::Capsule: {
      physics_detail::CapsuleSpan c = physics_detail::CapsuleOf(shape, e);
      float r = c.radius;
      return PI * r * r * (2 * c.halfSegment) + 4.0f / 3.0f * PI * r * r * r;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::AddCollider(Collider* c) {
  if (c->slot_.record) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = c;
  rec->asController = dynamic_cast<CharacterController*>(c);
  rec->go = c->gameObject();
  rec->id = c->InstanceID();
  rec->layer = rec->go->layer();
  c->slot_.record = rec.get();
  if (rec->asController) {
    controllerByObject[rec->go] = rec.get();
    MarkSubtreeOwners(rec->go);
  }
  colliders.emplace(rec->id, std::move(rec));
  recordListsStale = true;
  structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
  ColliderRecord* r = c->slot_.record;
  if (!r) return;
  DetachFromOwner(r);
  if (r->asController) {
    auto it = controllerByObject.find(r->go);
    if (it != controllerByObject.end() && it->second == r) controllerByObject.erase(it);
    for (auto& [id, other] : colliders)
      if (other->controller == r && other.get() != r) {
        DetachFromOwner(other.get());
        other->needsOwner = other->needsBuild = true;
      }
  }
  c->slot_.record = nullptr;
  colliders.erase(r->id);
  recordListsStale = true;
  structureDirty = true;
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
  if (rb->slot_.record) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = rb;
  rec->go = rb->gameObject();
  rec->id = rb->InstanceID();
  rb->slot_.record = rec.get();
  bodyByObject[rec->go] = rec.get();
  bodies.emplace(rec->id, std::move(rec));
  recordListsStale = true;
  MarkSubtreeOwners(rb->gameObject());
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
  BodyRecord* b = rb->slot_.record;
  if (!b) return;
  LetGoOf(b);
  for (auto* list : {&b->children, &b->attached})
    for (ColliderRecord* r : std::vector<ColliderRecord*>(*list)) {
      DetachFromOwner(r);
      r->needsOwner = r->needsBuild = true;
    }
  if (b->inWorld) dw.removeRigidBody(b->body.get());
  auto it = bodyByObject.find(b->go);
  if (it != bodyByObject.end() && it->second == b) bodyByObject.erase(it);
  rb->slot_.record = nullptr;
  bodies.erase(b->id);
  recordListsStale = true;
  structureDirty = true;
}

void PhysicsWorld::Impl::MarkSubtreeOwners(const GameObject* root) {
  for (Collider* c : root->GetComponentsInChildren<Collider>(true))
    if (ColliderRecord* r = c->slot_.record) r->needsOwner = true;
  structureDirty = true;
}

// ---------------------------------------------------------------- placement in Bullet

void PhysicsWorld::Impl::RemoveObject(ColliderRecord* r) {
  if (!r->inWorld) return;
  if (r->asController) dw.removeRigidBody(static_cast<btRigidBody*>(r->object.get()));
  else dw.removeCollisionObject(r->object.get());
  r->inWorld = false;
}

void PhysicsWorld::Impl::AddObject(ColliderRecord* r) {
  if (!r->object || r->inWorld) return;
  if (r->asController) dw.addRigidBody(static_cast<btRigidBody*>(r->object.get()), COLLISION_GROUP, -1);
  else dw.addCollisionObject(r->object.get(), COLLISION_GROUP, -1);
  r->inWorld = true;
  // Active for its first step, so it meets bodies that are already asleep.
  r->movedThisStep = true;
  if (!r->controller) r->object->forceActivationState(ACTIVE_TAG);
}

// Out of the simulation until rebuilt: its compound is about to lose or change a part.
void PhysicsWorld::Impl::TakeOut(BodyRecord* b) {
  if (b->inWorld) {
    dw.removeRigidBody(b->body.get());
    b->inWorld = false;
  }
  b->needsBuild = true;
  structureDirty = true;
}

void PhysicsWorld::Impl::DetachFromOwner(ColliderRecord* r) {
  if (BodyRecord* b = r->body) {
    auto& kids = b->children;
    if (auto it = std::find(kids.begin(), kids.end(), r); it != kids.end()) {
      kids.erase(it);
      TakeOut(b);
    }
    std::erase(b->attached, r);
  }
  RemoveObject(r);
  r->object.reset();
  r->childIndex = -1;
  r->body = nullptr;
  r->controller = nullptr;
  structureDirty = true;
}

void PhysicsWorld::Impl::ResolveOwner(ColliderRecord* r) {
  r->needsOwner = false;
  BodyRecord* body = nullptr;
  ColliderRecord* controller = nullptr;
  std::vector<const Transform*> chain;
  if (r->asController) {
    controller = r;
  } else {
    // Colliders on or under a controller stay static colliders that move with it, as the
    // controller's own capsule already takes part for the object.
    bool underController = false;
    for (const Transform* t = r->go->transform(); t; t = t->parent()) {
      const GameObject* g = t->gameObject();
      if (!underController) {
        if (auto it = bodyByObject.find(g); it != bodyByObject.end()) {
          body = it->second;
          break;
        }
        underController = controllerByObject.count(g) > 0;
      }
      chain.push_back(t);
    }
  }
  if (body != r->body || controller != r->controller || !(r->object || r->childIndex >= 0)) {
    DetachFromOwner(r);
    r->body = body;
    r->controller = controller;
    r->needsBuild = true;
  }
  r->chain = std::move(chain);
}

void PhysicsWorld::Impl::BuildCollider(ColliderRecord* r) {
  r->needsBuild = false;
  // Start from nothing placed, keeping the owner.
  BodyRecord* body = r->body;
  ColliderRecord* controller = r->controller;
  DetachFromOwner(r);
  r->body = body;
  r->controller = controller;

  r->trigger = r->asController ? false : r->collider->isTrigger;
  r->layer = r->go->layer();
  r->shape = r->collider->LocalShape();
  Vector3 ownerScale{1, 1, 1};
  if (body) ownerScale = physics_detail::WorldPose(body->go->transform()).s;
  else if (controller) ownerScale = physics_detail::WorldPose(controller->go->transform()).s;
  if (!r->participant()) ownerScale = {1, 1, 1};
  ComputeRelative(r, ownerScale, r->rel);
  r->scale = r->rel.s;
  r->btShape = MakeShape(r->shape, r->scale);
  r->btShape->setUserPointer(r);

  if (r->solidPartOfBody()) {
    InsertById(body->children, r);
    body->needsBuild = true;
    return;
  }
  if (r->asController) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, r->btShape.get());
    auto rb = std::make_unique<btRigidBody>(ci);
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    r->object = std::move(rb);
  } else {
    r->object = std::make_unique<btCollisionObject>();
    r->object->setCollisionShape(r->btShape.get());
    int flags = r->participant() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r->object->setCollisionFlags(flags);
  }
  r->object->setUserPointer(r);
  r->object->setUserIndex(RECORD_COLLIDER);
  r->object->setFriction(r->collider->friction);
  r->object->setRestitution(r->collider->bounciness);
  if (controller) r->object->forceActivationState(DISABLE_DEACTIVATION);
  if (body) InsertById(body->attached, r);
  btTransform local = ToBt(r->rel.Apply(r->shape.center), r->rel.q);
  Pose owner = OwnerRigidPose(r);
  r->placed = ToBt(owner.p, owner.q) * local;
  r->object->setWorldTransform(r->placed);
  r->object->setInterpolationWorldTransform(r->placed);
  AddObject(r);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::BuildBody(BodyRecord* b) {
  TakeOut(b);
  b->needsBuild = false;
  ++b->generation;
  Rigidbody* rb = b->rb;
  const bool wasKinematic = b->kinematic;
  b->kinematic = rb->isKinematic;
  float mass = rb->mass;
  if (!(mass >= MIN_MASS)) {
    if (!(mass > 0)) Log::Warning("physics", "Rigidbody mass must be above zero: " + b->go->Path());
    mass = MIN_MASS;
  }
  b->mass = rb->mass;
  b->pose = physics_detail::WorldPose(b->go->transform());

  // Centre of mass: the volume-weighted centre of the solid parts.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->children.size()));
  Vector3 com{0, 0, 0};
  float volume = 0;
  b->layerBits = 0;
  for (ColliderRecord* r : b->children) {
    float v = ShapeVolume(r->shape, r->scale);
    com += r->rel.Apply(r->shape.center) * v;
    volume += v;
    b->layerBits |= 1u << (static_cast<unsigned>(r->layer) & 31u);
  }
  b->com = volume > 0 ? com / volume : Vector3{0, 0, 0};
  for (size_t i = 0; i < b->children.size(); ++i) {
    ColliderRecord* r = b->children[i];
    r->childIndex = static_cast<int>(i);
    r->placed = ToBt(r->rel.Apply(r->shape.center) - b->com, r->rel.q);
    compound->addChildShape(r->placed, r->btShape.get());
  }
  b->empty = b->children.empty();
  btCollisionShape* shape = b->empty ? static_cast<btCollisionShape*>(&emptyShape) : compound.get();

  btVector3 inertia(0, 0, 0);
  float btMass = b->kinematic ? 0.0f : mass;
  if (!b->kinematic) {
    if (b->empty) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else compound->calculateLocalInertia(mass, inertia);
  }
  if (!b->body) {
    btRigidBody::btRigidBodyConstructionInfo ci(btMass, nullptr, shape, inertia);
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(b);
    b->body->setUserIndex(RECORD_BODY);
  } else {
    b->body->setCollisionShape(shape);
    b->body->setMassProps(btMass, inertia);
  }
  b->compound = std::move(compound);
  b->body->updateInertiaTensor();

  int flags = b->body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b->kinematic) {
    b->body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->body->setCollisionFlags(flags);
    if (wasKinematic) {
      // Bullet kept the speed it read from the kinematic motion (a held object swinging with
      // the view); a kinematic body has none, so it is let go from rest.
      b->body->setLinearVelocity(btVector3(0, 0, 0));
      b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b->body->forceActivationState(ACTIVE_TAG);
    b->body->setDeactivationTime(0);
  }
  ApplyBodySettings(b);
  b->body->setCenterOfMassTransform(BodyWorldTransform(b, b->pose));
  dw.addRigidBody(b->body.get(), COLLISION_GROUP, -1);
  b->inWorld = true;
  b->body->activate(true);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord* b) {
  Rigidbody* rb = b->rb;
  btRigidBody* body = b->body.get();
  b->gravity = rb->useGravity;
  b->drag = rb->drag;
  b->angularDrag = rb->angularDrag;
  b->detect = rb->detectCollisions;
  b->constraints = rb->constraints;
  if (b->kinematic || !b->gravity) {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  } else {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(dw.getGravity());
  }
  body->setDamping(UnityDragToDamping(b->drag, lastDt), UnityDragToDamping(b->angularDrag, lastDt));
  int c = b->constraints;
  auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                  free(RigidbodyConstraints::FreezePositionZ)));
  body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                   free(RigidbodyConstraints::FreezeRotationZ)));
  body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
  float thinnest = 0;
  if (!b->children.empty()) {
    Collider* first = b->children.front()->collider;
    body->setFriction(first->friction);
    body->setRestitution(first->bounciness);
    thinnest = 1e30f;
    for (ColliderRecord* r : b->children) {
      Vector3 e = physics_detail::ScaledHalfExtents(r->shape, r->scale);
      thinnest = std::min({thinnest, e.x, e.y, e.z});
    }
  }
  // Fast throws would pass through thin walls in one step; sweep when a step moves far.
  body->setCcdMotionThreshold(thinnest > 0 ? thinnest : 0);
  body->setCcdSweptSphereRadius(thinnest > 0 ? 0.8f * thinnest : 0);
}

void PhysicsWorld::Impl::RefreshRecordLists() {
  if (!recordListsStale) return;
  recordListsStale = false;
  colliderList.clear();
  bodyList.clear();
  for (auto& [id, r] : colliders) colliderList.push_back(r.get());
  for (auto& [id, b] : bodies) bodyList.push_back(b.get());
}

void PhysicsWorld::Impl::Flush() {
  if (!structureDirty) return;
  structureDirty = false;
  for (auto& [id, r] : colliders)
    if (r->needsOwner && !r->held) ResolveOwner(r.get());
  for (auto& [id, r] : colliders)
    if (r->needsBuild && !r->held) BuildCollider(r.get());
  for (auto& [id, b] : bodies)
    if (b->needsBuild && !b->held) BuildBody(b.get());
  // Building may have marked more (a body losing a part).
  if (structureDirty) Flush();
}

}  // namespace nk
