// libFuzzer target for the scene-data loader: arbitrary bytes as a scene file, a template file and
// an assets file, against component and asset types with a field of every kind. Whatever the
// input, loading must end in a result (never a crash, a hang or a leak); what loads is woken,
// its events raised, and torn down with the world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/persistent_call.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/layer_file.h"
#include "platform/scene/scene_loader.h"

namespace fz {

using namespace nk;

enum class Mood { Calm, Angry };
NK_DESCRIBE_ENUM(Mood, Calm, Angry)

struct Entry {
  static constexpr std::string_view StaticTypeName() { return "FuzzEntry"; }
  float amount = 0;
  std::vector<Ref<GameObject>> links;
  static void Reflect(TypeBuilder<Entry>& t) {
    t.Field("amount", &Entry::amount);
    t.Default("links", &Entry::links);
  }
};

class Item : public Asset {
  NK_ASSET(Item)
 public:
  int price = 0;
  Ref<GameObject> prefab;
  Ref<Item> next;
  static void Reflect(TypeBuilder<Item>& t) {
    t.Field("price", &Item::price);
    t.Default("prefab", &Item::prefab);
    t.Default("next", &Item::next);
  }
};

class Target : public Component {
  NK_COMPONENT(Target)
 public:
  int total = 0;
  void Poke() { ++total; }
  void Add(int v) { total += v; }
  void Scale(float f) { total = static_cast<int>(static_cast<float>(total % 1000) * (f > 0 && f < 10 ? f : 1)); }
  void Say(std::string s) { total += static_cast<int>(s.size() % 7); }
  void Toggle(bool b) { total += b ? 1 : 2; }
  void Follow(Target* t) { total += t ? 1 : 0; }
  static void Reflect(TypeBuilder<Target>& t) {
    t.Method("Poke", &Target::Poke);
    t.Method("Add", &Target::Add);
    t.Method("Scale", &Target::Scale);
    t.Method("Say", &Target::Say);
    t.Method("Toggle", &Target::Toggle);
    t.Method("Follow", &Target::Follow);
  }
};

class Probe : public Component {
  NK_COMPONENT(Probe)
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
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Entry> entries;
  std::vector<std::vector<float>> grid;
  Ref<GameObject> target;
  Ref<Target> receiver;
  Ref<Transform> pivot;
  Ref<Item> item;
  Ref<Object> anything;
  UnityEvent onPoke;
  SceneEvent<int> onValue;
  // Woken objects raise their own events: calls that passed the load's checks must run.
  void Start() override {
    onPoke.Invoke();
    onValue.Invoke(count);
  }
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Default("flag", &Probe::flag);
    t.Field("count", &Probe::count);
    t.Default("speed", &Probe::speed);
    t.Default("precise", &Probe::precise);
    t.Default("label", &Probe::label);
    t.Default("uv", &Probe::uv);
    t.Default("offset", &Probe::offset);
    t.Default("plane", &Probe::plane);
    t.Default("turn", &Probe::turn);
    t.Default("tint", &Probe::tint);
    t.Default("mood", &Probe::mood);
    t.Default("numbers", &Probe::numbers);
    t.Default("entries", &Probe::entries);
    t.Default("grid", &Probe::grid);
    t.Default("target", &Probe::target);
    t.Default("receiver", &Probe::receiver);
    t.Default("pivot", &Probe::pivot);
    t.Default("item", &Probe::item);
    t.Default("anything", &Probe::anything);
    t.Default("onPoke", &Probe::onPoke);
    t.Default("onValue", &Probe::onValue);
  }
};

NK_REGISTER_COMPONENT(Target)
NK_REGISTER_COMPONENT(Probe)
NK_REGISTER_ASSET(Item)

const char* LAYERS = R"({"layers": [
  {"number": 0, "name": "Default", "comment": "everything"},
  {"number": 8, "name": "Pickables", "comment": "things to carry"},
  {"number": 9, "name": "Ghost", "comment": "previews", "ignores": ["*"]}], "tags": ["Chair", "Table"]})";

// Known content the input can point at: a template with a child and an asset that uses it.
const char* CRATE = R"({"resource": "Managers/Crate", "tag": "Table", "components": [
  {"type": "Probe", "count": 1, "target": {"ref": "./Lid"}, "item": {"asset": "crate"}},
  {"type": "Target"}], "children": [{"name": "Lid", "components": [{"type": "Target"}]}]})";
const char* ITEMS = R"({"assets": [{"type": "Item", "id": "crate", "price": 5, "prefab": {"template": "Crate"}}]})";

void RunOne(std::string_view text) {
  World world;
  {
    ContentLoader base(world);
    base.AddTemplateText(CRATE, "templates/Crate.json");
    base.AddAssetsText(ITEMS, "assets/items.json");
    if (!base.Load().ok()) __builtin_trap();  // the fixed content must always load
  }
  // The input as a template and as an assets file, checked as one set, then as a scene that
  // may instance the template or point at the assets.
  {
    ContentLoader content(world);
    content.AddTemplateText(text, "templates/Fuzz.json");
    content.AddAssetsText(text, "assets/fuzz.json");
    content.Load();
  }
  SceneLoader::LoadText(world, text, "scenes/Fuzz.json");
  world.RunFrames(2);
  for (Probe* p : world.FindObjectsOfType<Probe>()) {
    p->onPoke.Invoke();
    p->onValue.Invoke(1);
  }
  // Copies of whatever template loaded must be sound too.
  if (GameObject* t = world.LoadResource("Managers/Crate")) world.Instantiate(t);
  world.RunFrames(1);
}

}  // namespace fz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Warnings (calls that find no target at run time) are expected by the thousand.
  nk::Log::SetConsoleLevel(nk::LogLevel::Error);
  if (!nk::LayerFile::LoadText(fz::LAYERS, "layers.json").ok()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fz::RunOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
