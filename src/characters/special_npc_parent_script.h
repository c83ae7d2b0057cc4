// SpecialNPCParentScript: the common base of the customer, the watching child and the teacher.
#pragma once
#include <string_view>

#include "characters/customer_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class NavMeshAgent;
class Animator;
class Collider;
class Rigidbody;
class ComputerSetScript;
class CustomerNPCSpawner;

// Which of the spawner's limits a character holds a place in.
enum class SpawnSlot { None, Sultan, BocahSMP, BocahSD };

class SpecialNPCParentScript : public Component {
 public:
  CustomerState state = CustomerState::WalkToPC;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<Collider> coll;
  Ref<Transform> target;
  Ref<ComputerSetScript> pc;
  Ref<Transform> exitTarget;
  float targetMinDist = 1.5f;
  float kaburMoveSpeed = 0;
  // The kinematic body that carries the collider, so walkers set off trigger areas.
  Ref<Rigidbody> body;
  // The spawner that sent this character and the limit it counted it in.
  Ref<CustomerNPCSpawner> spawner;
  SpawnSlot spawnSlot = SpawnSlot::None;
  StuckWatchdog stuckWatchdog;

  virtual void Exit();
  virtual void Kabur();
  void SetTarget(Transform* target, ComputerSetScript* pc, Transform* exitTarget);

  // How much slower people move on the phone build, in percent (0 without a balancing manager).
  static float SpeedReductionPercent();
  // speed × (1 − SpeedReductionPercent / 100).
  static float Reduced(float speed);

 protected:
  // The base fields every character's table lists.
  template <class C>
  static void ReflectParent(TypeBuilder<C>& t) {
    t.Default("state", &SpecialNPCParentScript::state);
    t.Default("targetMinDist", &SpecialNPCParentScript::targetMinDist);
    t.Field("kaburMoveSpeed", &SpecialNPCParentScript::kaburMoveSpeed);
    t.Default("stuckWatchdog", &SpecialNPCParentScript::stuckWatchdog);
    t.Method("Exit", &SpecialNPCParentScript::ExitCall);
    t.Method("Kabur", &SpecialNPCParentScript::KaburCall);
  }
  // Fetches the collider, body, agent and animator of this object.
  void FetchParts();
  // A character standing where its set put it may overlap the furniture beside it: while it
  // stands its body stays out of contacts (rays still hit it), so it never shoves the table.
  void SetStandingStill(bool still);
  // A random avoidance priority from 0 to 99, so walkers give way to each other unevenly.
  void RandomAvoidancePriority();
  // One frame of walking to `goal`: the destination while on the mesh, and the watchdog.
  // True when the watchdog has just moved the character onto the goal.
  bool HeadFor(Transform* goal, std::string_view what);
  // Horizontal distance to `goal` is below targetMinDist.
  bool Reached(const Transform* goal) const;
  // Gives the character's place in the spawner's limit back, once: at the exit, or when it is
  // removed some other way.
  void ReleaseSpawnSlot();
  // One frame in the Exit state: walks to the exit and leaves the scene there (at once when
  // there is no exit).
  void WalkOut();
  // Gives the limit's place back and removes the character.
  void LeaveScene();
  // Feeds the animator's "Moving" (when the controller has it) from the agent's velocity.
  void UpdateMovingParameter();

 private:
  void ExitCall() { Exit(); }
  void KaburCall() { Kabur(); }
};

}  // namespace nk
