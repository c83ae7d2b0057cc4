// Component and asset types with one field of every kind, for the scene-data tests.
#pragma once
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/persistent_call.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace nk::test {

enum class ProbeMood { Calm, Angry, Scared };
NK_DESCRIBE_ENUM(ProbeMood, Calm, Angry, Scared)

struct ProbePrice {
  static constexpr std::string_view StaticTypeName() { return "ProbePrice"; }
  float amount = 0;
  std::string currency = "Lp";
  static void Reflect(TypeBuilder<ProbePrice>& t) {
    t.Field("amount", &ProbePrice::amount);
    t.Default("currency", &ProbePrice::currency);
  }
};

class ProbeItem : public Asset {
  NK_ASSET(ProbeItem)
 public:
  int price = 0;
  Ref<GameObject> prefab;
  Ref<ProbeItem> upgrade;
  static void Reflect(TypeBuilder<ProbeItem>& t) {
    t.Field("price", &ProbeItem::price);
    t.Default("prefab", &ProbeItem::prefab);
    t.Default("upgrade", &ProbeItem::upgrade);
  }
};

class ProbeSound : public Asset {
  NK_ASSET(ProbeSound)
 public:
  static void Reflect(TypeBuilder<ProbeSound>&) {}
};

// Every field kind; `label` and `count` have no default, so the data must give them.
class ScenePoker;
class SceneProbe : public Component {
  NK_COMPONENT(SceneProbe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vector2 uv{0, 0};
  Vector3 offset{0, 0, 0};
  Vector4 plane{0, 0, 0, 0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  ProbeMood mood = ProbeMood::Calm;
  int mask = 0;
  std::vector<int> numbers;
  std::vector<ProbePrice> prices;
  Ref<GameObject> target;
  Ref<SceneProbe> partner;
  Ref<Transform> pivot;
  Ref<ProbeItem> item;
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> others;
  UnityEvent onPoke;
  SceneEvent<int> onValue;

  // What the object saw when it woke: references are bound before anything wakes.
  int awakeCount = 0;
  bool targetBoundAtAwake = false;
  void Awake() override {
    ++awakeCount;
    targetBoundAtAwake = target != nullptr;
  }

  static void Reflect(TypeBuilder<SceneProbe>& t);
};

// The receiving end of persistent calls.
class ScenePoker : public Component {
  NK_COMPONENT(ScenePoker)
 public:
  ProbeMood type = ProbeMood::Calm;  // named like the key that names a component's type
  int pokes = 0;
  int total = 0;
  std::string text;
  SceneProbe* followed = nullptr;
  Transform* aimed = nullptr;
  void Poke() { ++pokes; }
  void Add(int v) { total += v; }
  void Say(std::string s) { text = std::move(s); }
  void Follow(SceneProbe* p) { followed = p; }
  void Aim(Transform* t) { aimed = t; }
  static void Reflect(TypeBuilder<ScenePoker>& t) {
    t.Default("type", &ScenePoker::type);
    t.Method("Poke", &ScenePoker::Poke);
    t.Method("Add", &ScenePoker::Add);
    t.Method("Say", &ScenePoker::Say);
    t.Method("Follow", &ScenePoker::Follow);
    t.Method("Aim", &ScenePoker::Aim);
  }
};

}  // namespace nk::test
