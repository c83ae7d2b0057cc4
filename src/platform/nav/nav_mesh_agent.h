// NavMeshAgent: walks its object over the navmesh in the crowd. Disabled, it leaves the mesh
// and its object may be put anywhere; enabled again, it snaps back to the nearest mesh point.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/nav/navigation_world.h"

struct dtCrowdAgent;

namespace nk {

class NavMeshAgent : public Component {
  NK_COMPONENT(NavMeshAgent)

 public:
  static void Reflect(TypeBuilder<NavMeshAgent>& t);

  float speed = 3.5f;           // m/s
  float acceleration = 8.0f;    // m/s²
  float angularSpeed = 120.0f;  // degrees/s the object turns towards where it walks
  float stoppingDistance = 0;   // the walk ends this far (along the path) from the target
  int avoidancePriority = 50;   // 0 most important .. 99 least; the less important give way
  float radius = 0.3f;
  float height = 1.8f;
  float baseOffset = 0;  // object's height above the mesh surface
  bool isStopped = false;  // halts on the path without losing it
  bool updateRotation = true;

  // Plans a walk to the mesh point nearest `point`. Only while on the mesh. A destination
  // within a quarter of the radius of the planned one keeps the plan; one that moves further (a
  // chase) is planned again at most four times a second, a jump of more than 1.5 m at once.
  // False when it cannot be planned.
  bool SetDestination(const Vector3& point);
  // The point last asked for (or the agent's position when none).
  Vector3 destination() const;
  // Moves the agent to the mesh point nearest `point` at once, dropping its path.
  bool Warp(const Vector3& point);
  void ResetPath();

  bool isOnNavMesh() const { return rt_.onMesh; }
  bool hasPath() const;
  bool pathPending() const;
  Vector3 velocity() const { return rt_.velocity; }
  // Along the path to its end; 0 without a path.
  float remainingDistance() const;
  // Walks planned for this agent by SetDestination.
  int64_t pathRequestCount() const { return rt_.pathRequests; }
  // One line on the walk for the log: where it stands, where it is going, its corridor.
  std::string DescribeWalk() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  // Per-instance state; a copy made by Instantiate starts off the mesh.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    int crowdIndex = -1;  // in the crowd while walking
    bool onMesh = false;
    Vector3 meshPosition{0, 0, 0};
    Vector3 written{0, 0, 0};  // object position last set by the agent
    bool hasDestination = false;
    bool settled = false;  // the walk to `destination` is over: arrived, or no way there
    Vector3 destination{0, 0, 0};  // the point last asked for
    Vector3 planned{0, 0, 0};      // the point the walk in force was planned for
    double plannedAt = -1;         // world time of that plan
    Vector3 target{0, 0, 0};  // destination on the mesh
    Vector3 velocity{0, 0, 0};
    float remaining = 0;
    float stalled = 0;  // seconds held up close to the goal
    int64_t pathRequests = 0;
    // Crowd parameters last sent.
    float sentSpeed = -1, sentAccel = -1, sentRadius = -1, sentHeight = -1;
    int sentBand = -1;
    int sentFlags = -1;
    float heldUp = 0;   // seconds slowed down by other agents on the way
    float pushing = 0;  // seconds left walking on through them without avoiding them
    float pinned = 0;   // seconds walking at speed without getting away from pinFrom
    float pinWalked = 0;  // metres its velocity covered meanwhile
    Vector3 pinFrom{0, 0, 0};
    bool standing = false;  // arrived and standing in the crowd, in the others' way
    bool snapped = false;  // put on the mesh away from where its object was, not yet walking
    Vector3 snappedFrom{0, 0, 0};
  } rt_;

  NavigationWorld* Service() const;
  // Puts the agent on the mesh near `p`; false (and off the mesh) when nothing is near.
  bool Place(NavigationWorld::Impl& impl, const Vector3& p, bool writeTransform);
  bool EnterCrowd(NavigationWorld::Impl& impl);
  void LeaveCrowd(NavigationWorld::Impl& impl);
  // Arrived: stays in the crowd without a walk, held where it stopped.
  void Stand(NavigationWorld::Impl& impl);
  // Takes an agent standing at its goal out of a full crowd; false when none stands.
  static bool FreeCrowdSlot(NavigationWorld::Impl& impl);
  static bool Touching(const dtCrowdAgent& a, const dtCrowdAgent& b);
  // Whether `other` (crowd member `b`) came for this agent's goal, or stands on it.
  bool SharesGoal(const dtCrowdAgent& a, const dtCrowdAgent& b, const NavMeshAgent& other) const;
  bool RequestTarget(NavigationWorld::Impl& impl);
  // Whether a destination `point` needs a new plan: now, once one is due, or not at all.
  enum class Replan { Now, Later, Keep };
  Replan ReplanFor(const NavigationWorld::Impl& impl, const Vector3& point) const;
  void SendParams(NavigationWorld::Impl& impl, bool force);
  void WriteTransform(const Vector3& meshPos);
  bool MovedFromOutside() const;
  Vector3 Feet() const;
  void Turn(float dt);
  // Called by NavigationWorld around the crowd update.
  void BeforeCrowd(NavigationWorld::Impl& impl);
  void AfterCrowd(NavigationWorld::Impl& impl, float dt);
  bool Pinned(float dt);
  bool StandWhereTheWayLeads(NavigationWorld::Impl& impl, unsigned int goalRef, const Vector3& goal);
  bool Unpin(NavigationWorld::Impl& impl);
  void WatchForJam(NavigationWorld::Impl& impl, const dtCrowdAgent& ag, bool atLastCorner, float dt);
  void OnMeshRebuilt(NavigationWorld::Impl& impl);
  void OnMeshCleared(NavigationWorld::Impl& impl);
};

}  // namespace nk
