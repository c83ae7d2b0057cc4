// Animator: runs an AnimatorController on its object — named parameters, the current state and
// its clip time, transitions, and the clip's timed events. Stepped in the animation phase.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace nk {

class Animator : public Component {
  NK_COMPONENT(Animator)

 public:
  static void Reflect(TypeBuilder<Animator>& t);

  // May be empty: the animator then keeps whatever parameters it is given and plays nothing.
  Ref<AnimatorController> controller;
  float speed = 1;  // multiplies the time of every state

  // Parameters named by the controller; unknown names and wrong types are warned about once
  // and ignored.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  // Stays set until a transition that tests it fires (and uses it up) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state, at a normalised time; false (with a warning) when there is none.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  // The renderer poses characters from these.
  const std::string& currentStateName() const;
  const std::string& currentClip() const;
  bool IsInState(std::string_view stateName) const;
  // Time in the state over its clip's length: past 1 on later loops, and on a clip that ended.
  float normalizedTime() const;
  // Seconds into the clip's pose: wrapped on a loop, held at the end otherwise.
  float clipTime() const;

  // One step of `dt` seconds (the animation phase calls it).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  // Per-instance state; a copy made by Instantiate starts afresh.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    const AnimatorController* bound = nullptr;
    bool boundOnce = false;
    std::vector<Param> params;
    int state = -1;
    float time = 0;          // seconds of clip time in the state
    bool fresh = false;      // entered and not yet advanced: events at 0 are due
    uint64_t serial = 0;     // bumped by every jump, so a step can tell it was interrupted
    std::vector<std::string> warned;
  };
  // Bound lazily, also from the getters.
  mutable Runtime rt_;

  void Bind() const;
  const AnimatorController* Controller() const;
  Param* Find(std::string_view name, AnimatorParameterType type, bool forWrite);
  const Param* Find(std::string_view name, AnimatorParameterType type) const;
  void WarnOnce(const std::string& text) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void Enter(int state, float normalizedTime) const;
  bool TakeImmediateTransition();
  // Calls the events whose times lie in (from, to] of the current state's clip (from 0 itself
  // when just entered). False when an event moved the animator elsewhere or switched it off.
  bool FireEvents(float from, float to);
  bool Invoke(const AnimationEvent& e);
  // For calls by name (scene wiring, the console).
  void SetTriggerCall(const std::string& name) { SetTrigger(name); }
  void ResetTriggerCall(const std::string& name) { ResetTrigger(name); }
  void PlayCall(const std::string& state) { Play(state); }
};

}  // namespace nk
