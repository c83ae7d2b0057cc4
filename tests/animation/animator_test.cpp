// Animators: triggers, conditions, exit times, timed events and their receivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

// Records the events it receives with the world time they came at.
class EventLog : public Component {
  NK_COMPONENT(EventLog)
 public:
  static void Reflect(TypeBuilder<EventLog>& t) {
    t.Method("PunchSwingSFX", &EventLog::Swing);
    t.Method("Hit", &EventLog::Hit);
    t.Method("ReadyToHit", &EventLog::Ready);
    t.Method("Note", &EventLog::Note);
    t.Method("Count", &EventLog::Count);
    t.Method("Say", &EventLog::Say);
    t.Method("Flag", &EventLog::Flag);
    t.Method("JumpToIdle", &EventLog::JumpToIdle);
  }
  struct Entry {
    std::string what;
    double at;
  };
  std::vector<Entry> entries;
  void Add(std::string w) { entries.push_back({std::move(w), Time::time()}); }
  void Swing() { Add("swing"); }
  void Hit() { Add("hit"); }
  void Ready() { Add("ready"); }
  void Note(float f) { Add("note " + std::to_string(f)); }
  void Count(int i) { Add("count " + std::to_string(i)); }
  void Say(const std::string& s) { Add("say " + s); }
  void Flag(bool b) { Add(b ? "flag on" : "flag off"); }
  void JumpToIdle() {
    Add("jump");
    GetComponent<Animator>()->Play("Idle");
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.what);
    return out;
  }
};
NK_REGISTER_COMPONENT(EventLog)

// A method registered on a base type reaches components of derived types.
class BaseReceiver : public Component {
  NK_COMPONENT(BaseReceiver)
 public:
  static void Reflect(TypeBuilder<BaseReceiver>& t) { t.Method("Hit", &BaseReceiver::Hit); }
  int hits = 0;
  void Hit() { ++hits; }
};
NK_REGISTER_COMPONENT(BaseReceiver)
class DerivedReceiver : public BaseReceiver {
  NK_COMPONENT(DerivedReceiver)
 public:
  static void Reflect(TypeBuilder<DerivedReceiver>&) {}
};
NK_REGISTER_COMPONENT(DerivedReceiver)

AnimatorParameter Param(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}
AnimatorState State(std::string name, float length, bool loop) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = s.name + "Clip";
  s.length = length;
  s.loop = loop;
  return s;
}
AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  return t;
}
AnimatorTransition AtExit(std::string destination, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t = To(std::move(destination), std::move(conditions));
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode, float threshold = 0) {
  return AnimatorCondition{std::move(parameter), mode, threshold};
}
AnimationEvent At(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.function = std::move(function);
  return e;
}

class AnimatorTest : public WorldTest {
 protected:
  AnimatorController* Add(std::unique_ptr<AnimatorController> c, const char* id) {
    c->SetId(id);
    return static_cast<AnimatorController*>(world->Service<AssetDatabase>().Add(std::move(c)));
  }
  // The first-person hands: idle, and a punch whose three events come out of list order.
  AnimatorController* Hands() {
    auto c = std::make_unique<AnimatorController>();
    c->parameters = {Param("punch", AnimatorParameterType::Trigger)};
    AnimatorState idle = State("Idle", 1.0f, true);
    idle.transitions = {To("Punch", {When("punch", AnimatorConditionMode::If)})};
    AnimatorState punch = State("Punch", 0.5f, false);
    punch.events = {At(0.25f, "Hit"), At(0.1f, "PunchSwingSFX"), At(0.45f, "ReadyToHit")};
    punch.transitions = {AtExit("Idle", 1.0f)};
    c->states = {idle, punch};
    return Add(std::move(c), "hands");
  }
  Animator* Animated(AnimatorController* c, EventLog** log = nullptr) {
    GameObject* go = GameObject::Create("Hands");
    auto* a = go->AddComponent<Animator>();
    a->controller = c;
    auto* l = go->AddComponent<EventLog>();
    if (log) *log = l;
    return a;
  }
};

TEST_F(AnimatorTest, TriggerPlaysItsClipOnceWithEachEventOnceInOrderAtItsTime) {
  EventLog* events = nullptr;
  Animator* a = Animated(Hands(), &events);
  Frames(5);
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetTrigger("punch");
  a->SetTrigger("punch");  // twice before it is used is still one punch
  const double start = Time::time();
  Frames(1);
  EXPECT_TRUE(a->IsInState("Punch"));
  EXPECT_EQ(a->currentClip(), "PunchClip");
  EXPECT_FALSE(a->GetTrigger("punch"));  // used up by the transition
  Seconds(2.0f);
  ASSERT_EQ(events->Names(), (std::vector<std::string>{"swing", "hit", "ready"}));
  const double frame = 1.0 / 60.0;
  const double due[] = {0.1, 0.25, 0.45};
  for (int i = 0; i < 3; ++i) {
    // Clip time starts with the frame that took the transition.
    const double clip = events->entries[static_cast<size_t>(i)].at - start;
    EXPECT_GE(clip, due[i] - 1e-4) << i;
    EXPECT_LT(clip, due[i] + frame + 1e-4) << i;
  }
  EXPECT_TRUE(a->IsInState("Idle"));

  // A trigger set while it cannot be used waits for its transition.
  a->SetTrigger("punch");
  Frames(1);
  a->SetTrigger("punch");
  Seconds(0.4f);
  EXPECT_TRUE(a->GetTrigger("punch"));
  Seconds(0.3f);
  EXPECT_TRUE(a->IsInState("Punch"));
  EXPECT_FALSE(a->GetTrigger("punch"));
  Seconds(1.0f);
  EXPECT_EQ(events->entries.size(), 9u);
  a->ResetTrigger("punch");
}

TEST_F(AnimatorTest, OneLongStepFiresEverySpannedEventInOrder) {
  EventLog* events = nullptr;
  Animator* a = Animated(Hands(), &events);
  Frames(1);
  a->SetTrigger("punch");
  world->Step(0.3f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"swing", "hit"}));
  world->Step(0.3f);  // past the end: the last event, then back to idle in the same step
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"swing", "hit", "ready"}));
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NEAR(a->normalizedTime(), 0.1f, 0.01f);  // the rest of the step went to idle
}

TEST_F(AnimatorTest, ConditionsOverEachParameterType) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  struct Case {
    const char* name;
    T type;
    M mode;
    float threshold;
    float value;  // bools and triggers: non-zero sets them
    bool moves;
  } cases[] = {
      {"bool if set", T::Bool, M::If, 0, 1, true},        {"bool if clear", T::Bool, M::If, 0, 0, false},
      {"bool ifnot", T::Bool, M::IfNot, 0, 0, true},      {"bool equals 1", T::Bool, M::Equals, 1, 1, true},
      {"bool equals 0", T::Bool, M::Equals, 0, 1, false}, {"float above", T::Float, M::Greater, 0.5f, 0.6f, true},
      {"float at", T::Float, M::Greater, 0.5f, 0.5f, false}, {"float below", T::Float, M::Less, 0.5f, 0.4f, true},
      {"float not below", T::Float, M::Less, 0.5f, 0.5f, false}, {"int equals", T::Int, M::Equals, 2, 2, true},
      {"int not equals", T::Int, M::Equals, 2, 3, false},  {"int differs", T::Int, M::NotEqual, 2, 3, true},
      {"int above", T::Int, M::Greater, 1, 2, true},      {"int not above", T::Int, M::Greater, 1, 1, false},
      {"int below", T::Int, M::Less, 1, 0, true},         {"trigger set", T::Trigger, M::If, 0, 1, true},
      {"trigger unset", T::Trigger, M::If, 0, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ctl = std::make_unique<AnimatorController>();
    ctl->parameters = {Param("p", c.type)};
    AnimatorState from = State("A", 1, true);
    from.transitions = {To("B", {When("p", c.mode, c.threshold)})};
    ctl->states = {from, State("B", 1, true)};
    Animator* a = Animated(Add(std::move(ctl), ("cond" + std::to_string(n++)).c_str()));
    switch (c.type) {
      case T::Bool: a->SetBool("p", c.value != 0); break;
      case T::Float: a->SetFloat("p", c.value); break;
      case T::Int: a->SetInteger("p", static_cast<int>(c.value)); break;
      case T::Trigger:
        if (c.value != 0) a->SetTrigger("p");
        break;
    }
    Frames(1);
    EXPECT_EQ(a->IsInState("B"), c.moves);
    a->gameObject()->SetActive(false);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndOnlyFiredTransitionsUseTriggers) {
  using M = AnimatorConditionMode;
  auto ctl = std::make_unique<AnimatorController>();
  ctl->parameters = {Param("hit", AnimatorParameterType::Trigger), Param("speed", AnimatorParameterType::Float),
                     Param("ngobrol", AnimatorParameterType::Bool)};
  AnimatorState idle = State("Idle", 1, true);
  idle.transitions = {To("Hit", {When("hit", M::If), When("ngobrol", M::IfNot)}),
                      To("Walk", {When("speed", M::Greater, 0.1f)})};
  AnimatorState hit = State("Hit", 0.5f, false);
  hit.transitions = {AtExit("Idle", 1)};
  ctl->states = {idle, State("Walk", 1, true), hit};
  Animator* a = Animated(Add(std::move(ctl), "mother"));
  a->SetBool("ngobrol", true);
  a->SetTrigger("hit");
  Frames(3);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_TRUE(a->GetTrigger("hit"));  // not used while its transition cannot fire
  a->SetBool("ngobrol", false);
  Frames(1);
  EXPECT_TRUE(a->IsInState("Hit"));
  EXPECT_FALSE(a->GetTrigger("hit"));
  Seconds(0.6f);
  EXPECT_TRUE(a->IsInState("Idle"));
  a->SetFloat("speed", 0.5f);
  Frames(1);
  EXPECT_TRUE(a->IsInState("Walk"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopWaitsForThatPointOfTheNextLoop) {
  auto ctl = std::make_unique<AnimatorController>();
  ctl->parameters = {Param("stop", AnimatorParameterType::Bool)};
  AnimatorState walk = State("Walk", 1.0f, true);
  walk.transitions = {AtExit("Stand", 0.5f, {When("stop", AnimatorConditionMode::If)})};
  ctl->states = {walk, State("Stand", 1, true)};
  Animator* a = Animated(Add(std::move(ctl), "walker"));
  Seconds(0.7f);
  a->SetBool("stop", true);
  const double asked = Time::time();
  ASSERT_TRUE(world->RunUntil(200, [&] { return a->IsInState("Stand"); }));
  EXPECT_NEAR(Time::time() - asked, 0.8, 1.0 / 60.0 + 1e-3);  // at 1.5 s of walking
  EXPECT_NEAR(a->normalizedTime(), 0.0f, 1.0f / 60.0f + 1e-3f);
}

TEST_F(AnimatorTest, AnyStateTransitionsRestartTheirStateOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf);
    auto ctl = std::make_unique<AnimatorController>();
    ctl->parameters = {Param("hurt", AnimatorParameterType::Bool)};
    AnimatorTransition t = To("Hurt", {When("hurt", AnimatorConditionMode::If)});
    t.canTransitionToSelf = toSelf;
    ctl->anyStateTransitions = {t};
    ctl->states = {State("Idle", 1, true), State("Hurt", 1, true)};
    Animator* a = Animated(Add(std::move(ctl), toSelf ? "anyself" : "any"));
    a->SetBool("hurt", true);
    Seconds(0.5f);
    EXPECT_TRUE(a->IsInState("Hurt"));
    EXPECT_NEAR(a->normalizedTime(), toSelf ? 1.0f / 60.0f : 0.5f, 0.02f);
    a->gameObject()->SetActive(false);
  }
}

TEST_F(AnimatorTest, EventsGetTheArgumentTheirMethodTakesAndLoopsRepeatThem) {
  auto ctl = std::make_unique<AnimatorController>();
  AnimatorState s = State("Talk", 0.5f, true);
  AnimationEvent note = At(0.0f, "Note");
  note.floatParameter = 1.5f;
  AnimationEvent count = At(0.1f, "Count");
  count.intParameter = 7;
  AnimationEvent say = At(0.2f, "Say");
  say.stringParameter = "halo";
  AnimationEvent flag = At(0.5f, "Flag");
  flag.intParameter = 1;
  s.events = {note, count, say, flag};
  ctl->states = {s};
  EventLog* events = nullptr;
  Animator* a = Animated(Add(std::move(ctl), "talker"), &events);
  Seconds(0.99f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"note 1.500000", "count 7", "say halo", "flag on",
                                                       "note 1.500000", "count 7", "say halo"}));
  EXPECT_NEAR(a->clipTime(), 0.49f, 0.02f);
  EXPECT_NEAR(a->normalizedTime(), 1.98f, 0.04f);
}

TEST_F(AnimatorTest, EventReceiversAndTheirAbsence) {
  auto ctl = std::make_unique<AnimatorController>();
  AnimatorState s = State("Loop", 0.2f, true);
  s.events = {At(0.05f, "Hit"), At(0.1f, "Nobody"), At(0.15f, "EventLog.Hit")};
  ctl->states = {s};
  AnimatorController* c = Add(std::move(ctl), "receivers");
  GameObject* go = GameObject::Create("Guard");
  auto* a = go->AddComponent<Animator>();
  a->controller = c;
  auto* derived = go->AddComponent<DerivedReceiver>();
  auto* events = go->AddComponent<EventLog>();
  Seconds(0.5f);  // two and a half loops
  EXPECT_EQ(derived->hits, 3);                 // "Hit" through its base type's table
  EXPECT_EQ(events->entries.size(), 3u + 2u);  // "Hit" and the "EventLog.Hit" only it gets
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Nobody' has no receiver"), 1);
  // A switched-off component hears nothing.
  events->SetEnabled(false);
  Seconds(0.2f);
  EXPECT_EQ(events->entries.size(), 5u);
  EXPECT_EQ(derived->hits, 4);
}

TEST_F(AnimatorTest, PlaySpeedAndSwitchingOff) {
  EventLog* events = nullptr;
  Animator* a = Animated(Hands(), &events);
  EXPECT_TRUE(a->Play("Punch"));
  a->speed = 2.0f;
  Seconds(0.15f);  // clip time 0.3
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"swing", "hit"}));
  a->speed = 0;
  Seconds(1.0f);
  EXPECT_EQ(events->entries.size(), 2u);
  a->speed = 1;
  a->SetEnabled(false);
  Seconds(1.0f);
  EXPECT_TRUE(a->IsInState("Punch"));
  a->SetEnabled(true);
  Seconds(0.3f);
  EXPECT_EQ(events->entries.size(), 3u);
  EXPECT_TRUE(a->IsInState("Idle"));

  EXPECT_TRUE(a->Play("Punch", 0.6f));  // past the swing and the hit
  Seconds(0.3f);
  EXPECT_EQ(events->entries.size(), 4u);
  EXPECT_FALSE(a->Play("Kick"));
  EXPECT_FALSE(a->Play("Kick"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no state 'Kick'"), 1);
}

TEST_F(AnimatorTest, AnEventThatJumpsElsewhereEndsTheStep) {
  auto ctl = std::make_unique<AnimatorController>();
  AnimatorState swing = State("Swing", 1, false);
  swing.events = {At(0.1f, "JumpToIdle"), At(0.2f, "Hit")};
  ctl->states = {State("Idle", 1, true), swing};
  EventLog* events = nullptr;
  Animator* a = Animated(Add(std::move(ctl), "jumper"), &events);
  a->Play("Swing");
  world->Step(0.3f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"jump"}));
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, ParametersUnknownWrongAndWithoutController) {
  auto ctl = std::make_unique<AnimatorController>();
  AnimatorParameter sit = Param("Sit", AnimatorParameterType::Bool);
  AnimatorParameter speed = Param("Speed", AnimatorParameterType::Float);
  speed.defaultFloat = 0.5f;
  ctl->parameters = {sit, speed};
  ctl->states = {State("Idle", 1, true)};
  AnimatorController* c = Add(std::move(ctl), "customer");

  GameObject* go = GameObject::Create("Customer");
  auto* a = go->AddComponent<Animator>();
  // Without a controller anything set reads back.
  a->SetBool("Sit", true);
  a->SetInteger("StartBerantem", 2);
  EXPECT_TRUE(a->GetBool("Sit"));
  EXPECT_EQ(a->GetInteger("StartBerantem"), 2);
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // With one, its parameters and defaults; values that match keep.
  a->controller = c;
  EXPECT_TRUE(a->GetBool("Sit"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  EXPECT_FALSE(a->HasParameter("StartBerantem"));
  EXPECT_EQ(a->currentStateName(), "Idle");
  for (int i = 0; i < 3; ++i) {
    a->SetFloat("Nope", 1);
    a->SetFloat("Sit", 1);
  }
  EXPECT_TRUE(a->GetBool("Sit"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Nope' does not exist"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Sit' is a Bool, not a Float"), 1);

  // A copy starts afresh in the default state with the defaults.
  a->SetFloat("Speed", 1);
  GameObject* copy = world->Instantiate(go);
  auto* b = copy->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(b->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(b->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ValidateNamesEachProblem) {
  using M = AnimatorConditionMode;
  struct Case {
    const char* problem;
    void (*spoil)(AnimatorController&);
  } cases[] = {
      {"unknown state 'Gone'", [](AnimatorController& c) { c.states[0].transitions = {AtExit("Gone", 1)}; }},
      {"unknown parameter 'q'", [](AnimatorController& c) { c.states[0].transitions = {To("B", {When("q", M::If)})}; }},
      {"Float parameter 'f' with If", [](AnimatorController& c) { c.anyStateTransitions = {To("B", {When("f", M::If)})}; }},
      {"lies outside its clip", [](AnimatorController& c) { c.states[1].events = {At(2.0f, "Hit")}; }},
      {"has no length", [](AnimatorController& c) { c.states[1].length = 0; }},
      {"default state 'Nowhere'", [](AnimatorController& c) { c.defaultState = "Nowhere"; }},
      {"state 'A' twice", [](AnimatorController& c) { c.states[1].name = "A"; }},
      {"neither conditions nor exit time", [](AnimatorController& c) { c.states[0].transitions = {To("B")}; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.problem);
    AnimatorController c;
    c.parameters = {Param("f", AnimatorParameterType::Float)};
    c.states = {State("A", 1, true), State("B", 1, false)};
    EXPECT_TRUE(c.Validate().empty());
    k.spoil(c);
    auto problems = c.Validate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(k.problem), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace nk::test
