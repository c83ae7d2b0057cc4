// Flat colliders: the circle overlap query the wires use (nearest first, in one flat space,
// scaled by the space) and the 2D contacts that the six relays turn into scene events.
#include <string>
#include <vector>

#include "core/collider_2d.h"
#include "core/contact_relays_2d.h"
#include "core/physics_2d.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

class FlatContactsTest : public WorldTest {
 protected:
  Collider2D* Circle(const std::string& name, Vector2 at, float radius, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at, 0});
    auto* c = go->AddComponent<Collider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  Collider2D* Box(const std::string& name, Vector2 at, Vector2 size) {
    Collider2D* c = Circle(name, at, 0);
    c->shape = Collider2DShape::Box;
    c->size = size;
    return c;
  }
  // A circle on a UI element of `parent`, at `at` in the parent's units.
  static Collider2D* UiCircle(const std::string& name, Transform* parent, Vector2 at, float radius) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = at;
    rt->sizeDelta = {1, 1};
    auto* c = rt->gameObject()->AddComponent<Collider2D>();
    c->radius = radius;
    return c;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject()->name());
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(FlatContactsTest, CircleQueryFindsTheNearestFirstInTheWorldPlane) {
  Circle("far", {1.0f, 0}, 0.1f);
  Circle("near", {0.3f, 0}, 0.1f);
  Box("box", {0, -0.5f}, {2, 0.2f});  // its top edge at y = -0.4
  Circle("off", {0, 3}, 0.1f);
  Collider2D* disabled = Circle("disabled", {0.1f, 0}, 0.1f);
  disabled->SetEnabled(false);
  GameObject* inactive = Circle("inactive", {0.1f, 0.1f}, 0.1f)->gameObject();
  inactive->SetActive(false);

  struct Case {
    Vector2 point;
    float radius;
    V expected;
  };
  const Case cases[] = {
      {{0, 0}, 0.05f, {}},
      {{0, 0}, 0.25f, {"near"}},
      {{0, 0}, 0.45f, {"near", "box"}},
      {{0, 0}, 1.0f, {"near", "box", "far"}},
      {{0.3f, 0}, 0.0f, {"near"}},     // inside a shape counts at any radius
      {{5, -0.5f}, 0.2f, {}},          // beside the box's end
      {{0.95f, -0.45f}, 0.01f, {"box"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(nullptr, c.point, c.radius)), c.expected)
        << c.point.x << "," << c.point.y << " r " << c.radius;
}

// A query in a panel's space reads point and radius in the panel's units and sees only the
// colliders of the same canvas.
TEST_F(FlatContactsTest, CircleQueryInAPanelUsesThePanelsUnitsAndCanvas) {
  RectTransform* canvasRt = RectTransform::Create("Canvas");
  canvasRt->gameObject()->AddComponent<Canvas>();
  RectTransform* board = RectTransform::Create("Board", canvasRt->transform());
  board->anchorMin = board->anchorMax = {0.5f, 0.5f};
  board->sizeDelta = {10, 10};
  board->transform()->SetLocalScale({100, 100, 1});
  UiCircle("terminal", board->transform(), {2, 0}, 0.25f);
  UiCircle("end", board->transform(), {-2, 0}, 0.2f);
  RectTransform* otherCanvas = RectTransform::Create("Other");
  otherCanvas->gameObject()->AddComponent<Canvas>();
  UiCircle("elsewhere", otherCanvas->transform(), {200, 0}, 50);
  Circle("world", {2, 0}, 1);

  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(board, {1.6f, 0}, 0.2f)), V{"terminal"});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(board, {1.5f, 0}, 0.2f)), V{}) << "0.05 board units short";
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(board, {-0.1f, 0}, 2.0f)), (V{"end", "terminal"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(board, {0.1f, 0}, 2.0f)), (V{"terminal", "end"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(nullptr, {2, 0}, 0.1f)), V{"world"}) << "the world plane is apart";
}

struct Probe {
  std::vector<std::string> log;
};

// Each relay raises its event with the contact's argument: enter once, stay on each step,
// exit once the shapes part; triggers and solid contacts reach different relays.
TEST_F(FlatContactsTest, RelaysRaiseTheirEventsForEachKindOfContact) {
  Probe p;
  Collider2D* self = Circle("self", {0, 0}, 0.5f);
  GameObject* go = self->gameObject();
  auto* te = go->AddComponent<OnTriggerEnter2DEvent>();
  auto* ts = go->AddComponent<OnTriggerStay2DEvent>();
  auto* tx = go->AddComponent<OnTriggerExit2DEvent>();
  auto* ce = go->AddComponent<OnCollisionEnter2DEvent>();
  auto* cs = go->AddComponent<OnCollisionStay2DEvent>();
  auto* cx = go->AddComponent<OnCollisionExit2DEvent>();
  auto name = [](Collider2D* c) { return c ? c->gameObject()->name() : std::string("gone"); };
  te->onTriggerEnter2D.AddListener([&](Collider2D* c) { p.log.push_back("trigger enter " + name(c)); });
  ts->onTriggerStay2D.AddListener([&](Collider2D* c) { p.log.push_back("trigger stay " + name(c)); });
  tx->onTriggerExit2D.AddListener([&](Collider2D* c) { p.log.push_back("trigger exit " + name(c)); });
  ce->onCollisionEnter2D.AddListener(
      [&](const Collision2D& c) { p.log.push_back("collision enter " + name(c.collider) + " on " + name(c.otherCollider)); });
  cs->onCollisionStay2D.AddListener([&](const Collision2D& c) { p.log.push_back("collision stay " + name(c.collider)); });
  cx->onCollisionExit2D.AddListener([&](const Collision2D& c) { p.log.push_back("collision exit " + name(c.collider)); });

  Collider2D* zone = Circle("zone", {3, 0}, 0.5f, true);
  Collider2D* rock = Box("rock", {-3, 0}, {1, 1});
  auto step = [&] { world->Service<Physics2D>().FixedStep(0.02f); };
  step();
  EXPECT_TRUE(p.log.empty()) << "nothing touches yet";

  zone->transform()->SetPosition({0.9f, 0, 0});
  step();
  step();
  zone->transform()->SetPosition({3, 0, 0});
  step();
  EXPECT_EQ(p.log, (V{"trigger enter zone", "trigger stay zone", "trigger exit zone"}));

  p.log.clear();
  rock->transform()->SetPosition({-0.9f, 0, 0});
  step();
  step();
  Ref<GameObject> rockObject = rock->gameObject();
  world->DestroyImmediate(rockObject.Get());
  step();
  EXPECT_EQ(p.log, (V{"collision enter rock on self", "collision stay rock", "collision exit gone"}));

  p.log.clear();
  zone->transform()->SetPosition({0.5f, 0, 0});
  go->SetActive(false);
  step();
  EXPECT_TRUE(p.log.empty()) << "an inactive object takes no contacts";
}

}  // namespace
}  // namespace nk::test
