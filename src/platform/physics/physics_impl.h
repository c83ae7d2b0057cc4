// The physics world's insides: Bullet objects and the records that tie them to components.
// Included only by this folder's .cpp files (the one place that sees Bullet).
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace nk {

namespace detail {

using physics_detail::Pose;

// btCollisionObject user index: which record the user pointer names.
enum RecordKind : int { RECORD_NONE = 0, RECORD_COLLIDER = 1, RECORD_BODY = 2 };

struct ColliderRecord {
  Collider* collider = nullptr;
  CharacterController* asController = nullptr;  // this collider is a controller's capsule
  GameObject* go = nullptr;
  uint64_t id = 0;
  bool trigger = false;
  int layer = 0;
  ColliderShape shape;        // as built
  Vector3 scale{1, 1, 1};     // scale baked into the built shape
  std::unique_ptr<btCollisionShape> btShape;
  // The owner: the body it is a part of, or the controller it rides on (itself for a controller).
  BodyRecord* body = nullptr;
  ColliderRecord* controller = nullptr;
  int childIndex = -1;                         // solid part of a body: index in its compound
  std::unique_ptr<btCollisionObject> object;   // otherwise its own Bullet object
  bool inWorld = false;
  // Transforms from this object up to (not including) the owner, or up to the root.
  std::vector<const Transform*> chain;
  Pose rel;                 // pose in the owner's frame (owner's scale included); world pose if static
  btTransform placed;       // last transform given to Bullet (own object or compound child)
  bool needsOwner = true;
  bool needsBuild = true;
  bool movedThisStep = false;
  bool held = false;  // kept out of the simulation while SpreadOverlapping places it

  bool participant() const { return body || controller; }
  bool solidPartOfBody() const { return body && !trigger; }
  GameObject* ownerObject() const;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  GameObject* go = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // solid parts, in compound order
  std::vector<ColliderRecord*> attached;  // triggers that follow the body
  Vector3 com{0, 0, 0};                   // centre of mass in the object's rigid frame
  Pose pose;                              // object's world pose as last seen or written
  bool inWorld = false;
  bool needsBuild = true;
  bool empty = false;                     // no solid part: simulated, never touches anything
  bool held = false;                      // kept out of the simulation while SpreadOverlapping places it
  // Settings as applied to Bullet.
  float mass = 1;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0, angularDrag = 0;
  bool detect = true;
  int constraints = 0;
  uint32_t layerBits = 0;
  int generation = 0;                    // rises at each build, so joints know to take hold anew
  Vector3 preStepVelocity{0, 0, 0};      // before the last step
  Vector3 earlierStepVelocity{0, 0, 0};  // before the step before

  bool dynamic() const { return !kinematic; }
  bool asleep() const { return body && body->getActivationState() == ISLAND_SLEEPING; }
};

// A joint between two bodies and the Bullet constraint that holds them while it takes hold.
struct JointRecord {
  CharacterJoint* joint = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;  // the joint's own body
  BodyRecord* b = nullptr;  // the connected body
  int generationA = -1, generationB = -1;
};

// A contact between one collider and one other object, kept between steps.
struct ContactState {
  uint64_t selfId = 0;
  uint64_t otherOwnerId = 0;
  bool trigger = false;
  Ref<Collider> self;
  Ref<GameObject> selfObject;
  Ref<GameObject> selfOwner;   // the body's or controller's object, when not selfObject
  Ref<Collider> other;         // the other collider reported
  Ref<GameObject> otherOwner;
  bool operator<(const ContactState& o) const {
    if (selfId != o.selfId) return selfId < o.selfId;
    if (otherOwnerId != o.otherOwnerId) return otherOwnerId < o.otherOwnerId;
    return trigger < o.trigger;
  }
};

}  // namespace detail

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Bullet clamps a fast body's motion to where its swept sphere first meets something, but only
// for convex shapes; every body here is a compound. This world sweeps the sphere whatever the
// body's shape (physics_ccd.cpp).
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();

  World& world;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SweptDynamicsWorld dw;
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } pairFilter;
  btEmptyShape emptyShape;

  std::map<uint64_t, std::unique_ptr<detail::ColliderRecord>> colliders;  // by creation
  std::map<uint64_t, std::unique_ptr<detail::BodyRecord>> bodies;
  std::unordered_map<const GameObject*, detail::BodyRecord*> bodyByObject;
  std::unordered_map<const GameObject*, detail::ColliderRecord*> controllerByObject;
  std::map<uint64_t, std::unique_ptr<detail::JointRecord>> joints;  // by creation
  std::vector<detail::ContactState> contacts;  // sorted
  // The records in creation order as flat lists for the passes of every step (walking the
  // maps' nodes cost more than the work on a resting part); remade after any add or remove.
  std::vector<detail::ColliderRecord*> colliderList;
  std::vector<detail::BodyRecord*> bodyList;
  bool recordListsStale = true;
  void RefreshRecordLists();
  bool structureDirty = false;
  bool shuttingDown = false;
  float lastDt = 0.02f;

  // physics_build.cpp: records and their Bullet objects.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void MarkSubtreeOwners(const GameObject* root);
  void DetachFromOwner(detail::ColliderRecord* r);
  void TakeOut(detail::BodyRecord* b);
  void RemoveObject(detail::ColliderRecord* r);
  void AddObject(detail::ColliderRecord* r);
  void ResolveOwner(detail::ColliderRecord* r);
  void BuildCollider(detail::ColliderRecord* r);
  void BuildBody(detail::BodyRecord* b);
  void ApplyBodySettings(detail::BodyRecord* b);
  // Builds what changed since the last call; queries call this too.
  void Flush();

  // physics_sync.cpp: the step.
  void Step(float dt);
  void CheckChanges();
  void SyncBodiesIn(float dt);
  void SyncColliders();
  void SyncBodiesOut();
  void ApplyPending(detail::BodyRecord* b, float dt);
  void ComputeRelative(const detail::ColliderRecord* r, const Vector3& ownerScale, detail::Pose& out) const;
  btTransform BodyWorldTransform(const detail::BodyRecord* b, const detail::Pose& objectPose) const;
  detail::Pose OwnerRigidPose(const detail::ColliderRecord* r) const;
  void PlaceOwnObject(detail::ColliderRecord* r, const btTransform& t);

  // physics_raycast.cpp: exact ray tests on the shapes, Bullet's broadphase for candidates.
  struct RayHit {
    detail::ColliderRecord* rec;
    float distance;
    Vector3 normal;
  };
  btTransform ShapeWorldTransform(const detail::ColliderRecord* r) const;
  bool RayShape(const detail::ColliderRecord* r, const Vector3& origin, const Vector3& dir, float maxDistance,
                float& distance, Vector3& normal) const;
  // Every accepted collider the ray (dir of unit length) meets within maxDistance, unordered.
  void CastRay(const Vector3& origin, const Vector3& dir, float maxDistance,
               const std::function<bool(const detail::ColliderRecord*)>& accept, std::vector<RayHit>& out);

  // physics_contacts.cpp
  void UpdateContacts();

  // physics_joints.cpp: constraints take hold, let go and follow their bodies' rebuilds.
  void AddJoint(CharacterJoint* j);
  void RemoveJoint(CharacterJoint* j);
  void UpdateJoints();
  void LetGo(detail::JointRecord* j);
  // Lets go of every joint on `b` (before the body itself goes).
  void LetGoOf(const detail::BodyRecord* b);

  // physics_spread.cpp
  // Holds (true) or releases the records of `root` and everything under it; a held record
  // already in the simulation is taken out of it.
  void Hold(const GameObject* root, bool held);

  // Lookup helpers.
  static detail::ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex);
  static bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b);
  static bool RecordsMayTouch(const detail::ColliderRecord* a, const detail::ColliderRecord* b);
  enum class When { Now, BeforeStep, BeforeEarlierStep };
  Vector3 VelocityAt(const detail::ColliderRecord* r, When when) const;
};

// physics_build.cpp
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale);
float ShapeVolume(const ColliderShape& shape, const Vector3& scale);

}  // namespace nk
