// AnimatorController: the state graph of one kind of character, as data. States play clips of
// a given length; transitions move between them on parameter conditions and clip time; timed
// events in a clip call registered methods on the animated object.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace nk {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
NK_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// If / IfNot: a bool or trigger is set / not set. Greater, Less: a float or int against the
// threshold. Equals, NotEqual: an int (or a bool as 0/1) against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
NK_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
  static constexpr std::string_view StaticTypeName() { return "AnimatorParameter"; }
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorCondition {
  static constexpr std::string_view StaticTypeName() { return "AnimatorCondition"; }
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorTransition {
  static constexpr std::string_view StaticTypeName() { return "AnimatorTransition"; }
  std::string destination;
  // All must hold. Triggers among them are used up when the transition fires.
  std::vector<AnimatorCondition> conditions;
  // With exit time the transition waits until the state's normalised time reaches exitTime
  // (in each loop when below 1 on a looping clip).
  bool hasExitTime = false;
  float exitTime = 1;
  // From "any state": whether it may fire while already in its destination.
  bool canTransitionToSelf = false;
  static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

// Calls `function` on the object's components when the clip reaches `time` seconds. The
// argument given is the one the method takes: floatParameter, intParameter (also for bools)
// or stringParameter. "Type.Method" names one component type.
struct AnimationEvent {
  static constexpr std::string_view StaticTypeName() { return "AnimationEvent"; }
  float time = 0;
  std::string function;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  static void Reflect(TypeBuilder<AnimationEvent>& t);
};

struct AnimatorState {
  static constexpr std::string_view StaticTypeName() { return "AnimatorState"; }
  std::string name;
  std::string clip;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;
  static void Reflect(TypeBuilder<AnimatorState>& t);
};

class AnimatorController : public Asset {
  NK_ASSET(AnimatorController)

 public:
  static void Reflect(TypeBuilder<AnimatorController>& t);

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  std::string defaultState;  // empty: the first state

  int FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  int DefaultStateIndex() const;
  // Problems in the graph (unknown states and parameters, conditions that do not fit their
  // parameter, events outside their clip), one text each; empty when it is sound.
  std::vector<std::string> Validate() const;

  // The graph with names resolved, made on first use. Call Changed() after editing it.
  // Transitions whose destination exists; `index` is into the state's (or the any-state) list.
  struct ResolvedTransition {
    int index = -1;
    int destination = -1;
  };
  struct ResolvedState {
    std::vector<ResolvedTransition> transitions;
    std::vector<int> events;  // indices by time, in list order for equal times
  };
  struct Resolved {
    std::vector<ResolvedState> states;
    std::vector<ResolvedTransition> anyState;
  };
  const Resolved& resolved() const;
  void Changed() { resolvedReady_ = false; }

 private:
  mutable Resolved resolved_;
  mutable bool resolvedReady_ = false;
};

}  // namespace nk
