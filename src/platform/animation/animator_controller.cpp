// AnimatorController: data tables, name resolution and checks of the state graph.
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <numeric>

#include "platform/core/log.h"

namespace nk {

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
  t.Field("name", &AnimatorParameter::name);
  t.Field("type", &AnimatorParameter::type);
  t.Default("defaultFloat", &AnimatorParameter::defaultFloat);
  t.Default("defaultInt", &AnimatorParameter::defaultInt);
  t.Default("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
  t.Field("parameter", &AnimatorCondition::parameter);
  t.Default("mode", &AnimatorCondition::mode);
  t.Default("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
  t.Field("destination", &AnimatorTransition::destination);
  t.Default("conditions", &AnimatorTransition::conditions);
  t.Default("hasExitTime", &AnimatorTransition::hasExitTime);
  t.Default("exitTime", &AnimatorTransition::exitTime);
  t.Default("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
  t.Field("time", &AnimationEvent::time);
  t.Field("function", &AnimationEvent::function);
  t.Default("floatParameter", &AnimationEvent::floatParameter);
  t.Default("intParameter", &AnimationEvent::intParameter);
  t.Default("stringParameter", &AnimationEvent::stringParameter);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name);
  t.Default("clip", &AnimatorState::clip);
  t.Field("length", &AnimatorState::length);
  t.Default("loop", &AnimatorState::loop);
  t.Default("speed", &AnimatorState::speed);
  t.Default("events", &AnimatorState::events);
  t.Default("transitions", &AnimatorState::transitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Default("parameters", &AnimatorController::parameters);
  t.Field("states", &AnimatorController::states);
  t.Default("anyStateTransitions", &AnimatorController::anyStateTransitions);
  t.Default("defaultState", &AnimatorController::defaultState);
}
NK_REGISTER_ASSET(AnimatorController)

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  if (defaultState.empty()) return 0;
  int i = FindState(defaultState);
  return i < 0 ? 0 : i;
}

namespace {

bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
  using T = AnimatorParameterType;
  using M = AnimatorConditionMode;
  switch (type) {
    case T::Bool: return mode == M::If || mode == M::IfNot || mode == M::Equals || mode == M::NotEqual;
    case T::Trigger: return mode == M::If || mode == M::IfNot;
    case T::Float: return mode == M::Greater || mode == M::Less;
    case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
  }
  return false;
}

void CheckTransitions(const AnimatorController& c, const std::vector<AnimatorTransition>& list,
                      const std::string& from, std::vector<std::string>& out) {
  for (const auto& t : list) {
    if (c.FindState(t.destination) < 0)
      out.push_back("transition from " + from + " goes to unknown state '" + t.destination + "'");
    if (t.conditions.empty() && !t.hasExitTime)
      out.push_back("transition from " + from + " to '" + t.destination + "' has neither conditions nor exit time");
    for (const auto& cond : t.conditions) {
      const AnimatorParameter* p = c.FindParameter(cond.parameter);
      if (!p) {
        out.push_back("transition from " + from + " tests unknown parameter '" + cond.parameter + "'");
      } else if (!ModeFits(p->type, cond.mode)) {
        out.push_back("transition from " + from + " tests " + *EnumInfoOf<AnimatorParameterType>().NameOf(
                                                                   static_cast<int>(p->type)) +
                      " parameter '" + cond.parameter + "' with " +
                      *EnumInfoOf<AnimatorConditionMode>().NameOf(static_cast<int>(cond.mode)));
      }
    }
  }
}

}  // namespace

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> out;
  if (states.empty()) out.push_back("no states");
  if (!defaultState.empty() && FindState(defaultState) < 0)
    out.push_back("default state '" + defaultState + "' does not exist");
  for (size_t i = 0; i < parameters.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (parameters[i].name == parameters[j].name) out.push_back("parameter '" + parameters[i].name + "' twice");
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    for (size_t j = 0; j < i; ++j)
      if (states[j].name == s.name) out.push_back("state '" + s.name + "' twice");
    if (!(s.length > 0)) out.push_back("state '" + s.name + "' has no length");
    if (s.speed < 0) out.push_back("state '" + s.name + "' plays backwards");
    for (const auto& e : s.events) {
      if (e.function.empty()) out.push_back("state '" + s.name + "' has an event without a function");
      if (e.time < 0 || (s.length > 0 && e.time > s.length))
        out.push_back("event " + e.function + " of state '" + s.name + "' lies outside its clip");
    }
    CheckTransitions(*this, s.transitions, "'" + s.name + "'", out);
  }
  CheckTransitions(*this, anyStateTransitions, "any state", out);
  return out;
}

const AnimatorController::Resolved& AnimatorController::resolved() const {
  if (resolvedReady_) return resolved_;
  resolved_ = Resolved{};
  auto resolveList = [this](const std::vector<AnimatorTransition>& list) {
    std::vector<ResolvedTransition> out;
    for (size_t i = 0; i < list.size(); ++i) {
      int d = FindState(list[i].destination);
      if (d >= 0) out.push_back({static_cast<int>(i), d});
    }
    return out;
  };
  for (const AnimatorState& s : states) {
    ResolvedState rs;
    rs.transitions = resolveList(s.transitions);
    rs.events.resize(s.events.size());
    std::iota(rs.events.begin(), rs.events.end(), 0);
    std::stable_sort(rs.events.begin(), rs.events.end(),
                     [&s](int a, int b) { return s.events[static_cast<size_t>(a)].time < s.events[static_cast<size_t>(b)].time; });
    resolved_.states.push_back(std::move(rs));
  }
  resolved_.anyState = resolveList(anyStateTransitions);
  for (const std::string& problem : Validate()) Log::Warning("animation", "controller " + id() + ": " + problem);
  resolvedReady_ = true;
  return resolved_;
}

}  // namespace nk
