// Animator: parameters, transitions, clip time and timed events.
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_world.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {

namespace {

// A graph that keeps jumping (a transition with neither conditions nor exit time) stops here.
constexpr int MAX_JUMPS_PER_STEP = 16;
// A tiny looping clip in a long step: older loops are skipped, with their events.
constexpr int MAX_LOOPS_PER_STEP = 16;
constexpr float MIN_LENGTH = 1e-4f;
const std::string EMPTY;

const char* KindName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// The earliest normalised time in the step at which an exit time is met, if any.
bool ExitCrossing(float exitTime, bool loop, float prevN, float curN, bool fresh, float* at) {
  if (!loop || exitTime >= 1) {
    // Once reached it stays met (a finished clip, or after the given number of loops).
    if (prevN >= exitTime) {
      *at = prevN;
      return true;
    }
    if (curN >= exitTime) {
      *at = exitTime;
      return true;
    }
    return false;
  }
  // Below 1 on a loop: met once in every loop.
  float candidate = std::floor(prevN) + exitTime;
  if (candidate < prevN || (candidate == prevN && !fresh)) candidate += 1;
  if (candidate > curN) return false;
  *at = candidate;
  return true;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Default("controller", &Animator::controller);
  t.Default("speed", &Animator::speed);
  t.ReadOnly("currentStateName", &Animator::currentStateName);
  t.ReadOnly("normalizedTime", &Animator::normalizedTime);
  t.Method("SetTrigger", &Animator::SetTriggerCall);
  t.Method("ResetTrigger", &Animator::ResetTriggerCall);
  t.Method("Play", &Animator::PlayCall);
}
NK_REGISTER_COMPONENT(Animator)

void Animator::OnEnable() {
  if (World* w = gameObject()->world()) w->Service<AnimationWorld>().Register(this);
}

void Animator::OnDisable() {
  World* w = gameObject()->world();
  if (AnimationWorld* a = w ? w->FindService<AnimationWorld>() : nullptr) a->Unregister(this);
}

// ------------------------------------------------------------------ binding and parameters

const AnimatorController* Animator::Controller() const {
  Bind();
  return rt_.bound;
}

void Animator::Bind() const {
  const AnimatorController* c = controller.Get();
  if (rt_.boundOnce && c == rt_.bound) return;
  std::vector<Param> old = std::move(rt_.params);
  rt_.params.clear();
  rt_.bound = c;
  rt_.boundOnce = true;
  rt_.state = -1;
  rt_.time = 0;
  rt_.fresh = false;
  ++rt_.serial;
  if (!c) {
    rt_.params = std::move(old);
    return;
  }
  // Values set before the controller came keep, where name and type match.
  for (const AnimatorParameter& p : c->parameters) {
    Param q{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    for (const Param& o : old)
      if (o.name == p.name && o.type == p.type) q = o;
    rt_.params.push_back(q);
  }
  c->resolved();
  if (int d = c->DefaultStateIndex(); d >= 0) Enter(d, 0);
}

void Animator::WarnOnce(const std::string& text) const {
  if (std::find(rt_.warned.begin(), rt_.warned.end(), text) != rt_.warned.end()) return;
  rt_.warned.push_back(text);
  Log::Warning("animation", (gameObject() ? gameObject()->Path() : std::string("animator")) + ": " + text);
}

Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type, bool forWrite) {
  Bind();
  for (Param& p : rt_.params) {
    if (p.name != name) continue;
    if (p.type == type) return &p;
    WarnOnce("parameter '" + std::string(name) + "' is a " + KindName(p.type) + ", not a " + KindName(type));
    return nullptr;
  }
  if (!rt_.bound) {
    // Without a controller any parameter is kept as given, so it can be read back.
    if (!forWrite) return nullptr;
    rt_.params.push_back(Param{std::string(name), type, 0, 0, false});
    return &rt_.params.back();
  }
  WarnOnce("parameter '" + std::string(name) + "' does not exist");
  return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->Find(name, type, false);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = Find(name, AnimatorParameterType::Bool, true)) p->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = Find(name, AnimatorParameterType::Float, true)) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = Find(name, AnimatorParameterType::Int, true)) p->i = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, true)) p->b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name, AnimatorParameterType::Bool);
  return p && p->b;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  const Param* p = Find(name, AnimatorParameterType::Trigger);
  return p && p->b;
}
bool Animator::HasParameter(std::string_view name) const {
  Bind();
  for (const Param& p : rt_.params)
    if (p.name == name) return true;
  return false;
}

// ------------------------------------------------------------------ states

void Animator::Enter(int state, float normalizedTime) const {
  rt_.state = state;
  const AnimatorState& s = rt_.bound->states[static_cast<size_t>(state)];
  rt_.time = std::max(normalizedTime, 0.0f) * std::max(s.length, MIN_LENGTH);
  rt_.fresh = rt_.time <= 0;
  ++rt_.serial;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController* c = Controller();
  if (!c) {
    WarnOnce("no controller to play '" + std::string(stateName) + "'");
    return false;
  }
  int s = c->FindState(stateName);
  if (s < 0) {
    WarnOnce("no state '" + std::string(stateName) + "' to play");
    return false;
  }
  Enter(s, normalizedTime);
  return true;
}

const std::string& Animator::currentStateName() const {
  const AnimatorController* c = Controller();
  return (c && rt_.state >= 0) ? c->states[static_cast<size_t>(rt_.state)].name : EMPTY;
}

const std::string& Animator::currentClip() const {
  const AnimatorController* c = Controller();
  return (c && rt_.state >= 0) ? c->states[static_cast<size_t>(rt_.state)].clip : EMPTY;
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorController* c = Controller();
  return c && rt_.state >= 0 && c->states[static_cast<size_t>(rt_.state)].name == stateName;
}

float Animator::normalizedTime() const {
  const AnimatorController* c = Controller();
  if (!c || rt_.state < 0) return 0;
  return rt_.time / std::max(c->states[static_cast<size_t>(rt_.state)].length, MIN_LENGTH);
}

float Animator::clipTime() const {
  const AnimatorController* c = Controller();
  if (!c || rt_.state < 0) return 0;
  const AnimatorState& s = c->states[static_cast<size_t>(rt_.state)];
  const float len = std::max(s.length, MIN_LENGTH);
  return s.loop ? std::fmod(rt_.time, len) : std::min(rt_.time, len);
}

// ------------------------------------------------------------------ transitions

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  using M = AnimatorConditionMode;
  for (const AnimatorCondition& c : t.conditions) {
    const Param* p = nullptr;
    for (const Param& q : rt_.params)
      if (q.name == c.parameter) p = &q;
    if (!p) return false;
    bool ok = false;
    switch (p->type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: {
        const bool want = c.threshold != 0;
        ok = c.mode == M::If ? p->b : c.mode == M::IfNot ? !p->b : c.mode == M::Equals ? p->b == want
                                                                     : c.mode == M::NotEqual ? p->b != want : false;
        break;
      }
      case AnimatorParameterType::Float:
        ok = c.mode == M::Greater ? p->f > c.threshold : c.mode == M::Less ? p->f < c.threshold : false;
        break;
      case AnimatorParameterType::Int: {
        const int whole = static_cast<int>(std::lround(c.threshold));
        ok = c.mode == M::Greater    ? static_cast<float>(p->i) > c.threshold
             : c.mode == M::Less     ? static_cast<float>(p->i) < c.threshold
             : c.mode == M::Equals   ? p->i == whole
             : c.mode == M::NotEqual ? p->i != whole
                                     : false;
        break;
      }
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    for (Param& p : rt_.params)
      if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
}

bool Animator::TakeImmediateTransition() {
  const AnimatorController* c = rt_.bound;
  const auto& r = c->resolved();
  for (const auto& rt : r.anyState) {
    const AnimatorTransition& t = c->anyStateTransitions[static_cast<size_t>(rt.index)];
    if (t.hasExitTime || (rt.destination == rt_.state && !t.canTransitionToSelf) || !ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    Enter(rt.destination, 0);
    return true;
  }
  const AnimatorState& s = c->states[static_cast<size_t>(rt_.state)];
  for (const auto& rt : r.states[static_cast<size_t>(rt_.state)].transitions) {
    const AnimatorTransition& t = s.transitions[static_cast<size_t>(rt.index)];
    if (t.hasExitTime || !ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    Enter(rt.destination, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  const AnimatorController* c = Controller();
  if (!c || rt_.state < 0) return;
  float remaining = std::max(dt, 0.0f) * std::max(speed, 0.0f);
  int jumps = 0;
  // Parameters set since the last step take effect first.
  while (jumps < MAX_JUMPS_PER_STEP && TakeImmediateTransition()) ++jumps;
  while (remaining > 0 && jumps < MAX_JUMPS_PER_STEP) {
    const AnimatorState& st = c->states[static_cast<size_t>(rt_.state)];
    const float stateSpeed = std::max(st.speed, 0.0f);
    if (stateSpeed <= 0) break;
    const float len = std::max(st.length, MIN_LENGTH);
    const float from = rt_.time;
    const float to = from + remaining * stateSpeed;
    const float prevN = from / len;
    const float curN = to / len;

    // The exit-time transition met first in this step, if any.
    const AnimatorTransition* best = nullptr;
    int bestDest = -1;
    float bestN = 0;
    auto consider = [&](const AnimatorTransition& t, int dest, bool fromAny) {
      if (!t.hasExitTime || (fromAny && dest == rt_.state && !t.canTransitionToSelf) || !ConditionsHold(t)) return;
      float n = 0;
      if (!ExitCrossing(t.exitTime, st.loop, prevN, curN, rt_.fresh, &n)) return;
      if (!best || n < bestN) {
        best = &t;
        bestDest = dest;
        bestN = n;
      }
    };
    const auto& r = c->resolved();
    for (const auto& rt : r.anyState) consider(c->anyStateTransitions[static_cast<size_t>(rt.index)], rt.destination, true);
    for (const auto& rt : r.states[static_cast<size_t>(rt_.state)].transitions)
      consider(st.transitions[static_cast<size_t>(rt.index)], rt.destination, false);

    const float end = best ? std::max(bestN * len, from) : to;
    if (!FireEvents(from, end)) return;  // an event moved or stopped the animator
    rt_.time = end;
    rt_.fresh = false;
    if (!best) break;
    remaining -= (end - from) / stateSpeed;
    ConsumeTriggers(*best);
    Enter(bestDest, 0);
    ++jumps;
    while (jumps < MAX_JUMPS_PER_STEP && TakeImmediateTransition()) ++jumps;
  }
}

// ------------------------------------------------------------------ events

bool Animator::FireEvents(float from, float to) {
  const AnimatorController* c = rt_.bound;
  const AnimatorState& st = c->states[static_cast<size_t>(rt_.state)];
  const auto& order = c->resolved().states[static_cast<size_t>(rt_.state)].events;
  if (order.empty()) return true;
  const uint64_t serial = rt_.serial;
  const float len = std::max(st.length, MIN_LENGTH);
  auto fireWindow = [&](float lo, float hi, bool lowInclusive) {
    for (int idx : order) {
      const AnimationEvent& e = st.events[static_cast<size_t>(idx)];
      if ((lowInclusive ? e.time >= lo : e.time > lo) && e.time <= hi) {
        Invoke(e);
        if (rt_.serial != serial || !isActiveAndEnabled()) return false;
      }
    }
    return true;
  };
  if (!st.loop) {
    if (from > len) return true;
    return fireWindow(from, std::min(to, len), rt_.fresh);
  }
  int k0 = static_cast<int>(std::floor(from / len));
  const int k1 = static_cast<int>(std::floor(to / len));
  if (k1 - k0 > MAX_LOOPS_PER_STEP) k0 = k1 - MAX_LOOPS_PER_STEP;
  for (int k = k0; k <= k1; ++k) {
    const float base = static_cast<float>(k) * len;
    const float lo = k == k0 ? std::max(from - base, 0.0f) : 0.0f;
    const float hi = k == k1 ? to - base : len;
    if (!fireWindow(lo, hi, k > k0 || rt_.fresh)) return false;
  }
  return true;
}

bool Animator::Invoke(const AnimationEvent& e) {
  // Any component of the object that registered the method receives it, like a message.
  const size_t dot = e.function.rfind('.');
  const std::string typeName = dot == std::string::npos ? std::string() : e.function.substr(0, dot);
  const std::string method = dot == std::string::npos ? e.function : e.function.substr(dot + 1);
  const TypeInfo* only = typeName.empty() ? nullptr : TypeRegistry::Get().Find(typeName);
  std::vector<Ref<Component>> receivers;
  for (const auto& comp : gameObject()->components()) receivers.emplace_back(comp.get());
  const std::vector<const TypeInfo*> all = TypeRegistry::Get().All();
  bool received = false;
  for (const Ref<Component>& r : receivers) {
    Component* comp = r.Get();
    if (!comp || !comp->enabled()) continue;
    const TypeInfo* ti = nullptr;
    const MethodInfo* m = nullptr;
    if (only) {
      if (only->isInstance && only->isInstance(comp)) ti = only, m = only->FindMethod(method);
    } else if ((ti = TypeInfoOf(comp)) && (m = ti->FindMethod(method))) {
    } else {
      // Registered on a base type of the component.
      for (const TypeInfo* t : all)
        if (t->isInstance && t->fromComponent && t->isInstance(comp) && (m = t->FindMethod(method))) {
          ti = t;
          break;
        }
    }
    if (!ti || !m || !ti->fromComponent) continue;
    MethodArg a;
    a.kind = m->argKind;
    switch (m->argKind) {
      case MethodArg::Kind::Bool: a.b = e.intParameter != 0; break;
      case MethodArg::Kind::Int: a.i = e.intParameter; break;
      case MethodArg::Kind::Float: a.f = e.floatParameter; break;
      case MethodArg::Kind::String: a.s = e.stringParameter; break;
      case MethodArg::Kind::None:
      case MethodArg::Kind::Object: break;
    }
    m->invoke(ti->fromComponent(comp), a);
    received = true;
  }
  if (!received) WarnOnce("animation event '" + e.function + "' has no receiver");
  return received;
}

}  // namespace nk
