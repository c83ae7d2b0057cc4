// World-space labels against the scene: a wall, a cupboard or a seated person between the eye and
// a label's anchor hides it; its own sign just in front of it, the eye's own body, the person's
// own label and nothing at all do not.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "support/test_world.h"
#include "world_label_occlusion.h"

namespace nk::desktop {
namespace {

class WorldLabelTest : public test::WorldTest {
 protected:
  WorldLabelTest() {
    // The eye sits in its own body's capsule, looking down +z.
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 1, 0});
    body->AddComponent<CapsuleCollider>();
    eye = GameObject::Create("Eye", body->transform())->transform();
    eye->SetLocalPosition({0, 0.6f, 0});
  }
  void Box(const char* name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
  }
  Transform* eye = nullptr;
};

TEST_F(WorldLabelTest, HiddenOnlyBySomethingSolidWellInFrontOfIt) {
  Box("Wall", {0, 1.5f, 4}, {6, 3, 0.2f});
  Box("Sign", {3, 1.6f, 2.1f}, {0.4f, 0.3f, 0.05f});
  struct Case {
    const char* name;
    Vector3 label;
    bool hidden;
  };
  const Case cases[] = {
      {"behind the wall", {0, 1.6f, 6}, true},
      {"in front of the wall", {0, 1.6f, 3}, false},
      {"on its own sign's face", {3, 1.6f, 2.2f}, false},
      {"past the wall's end", {6, 1.6f, 6}, false},
      {"right at the eye", eye->position() + Vector3(0, 0, 0.1f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorldPointHidden(eye->position(), c.label, eye), c.hidden);
  }
  // The eye's body counts once the eye is not under it.
  eye->SetParent(nullptr, true);
  EXPECT_TRUE(WorldPointHidden(eye->position() + Vector3(0, -0.6f, -1.5f), eye->position() + Vector3(0, -0.6f, 1.5f), eye));
}

// A seated customer's capsule is switched off, yet the set's number behind the customer's back
// is hidden from the eye behind; the reaction over the customer's own head is not.
TEST_F(WorldLabelTest, ASeatedBodyHidesTheLabelBehindItButNotItsOwn) {
  GameObject* seated = GameObject::Create("Seated");
  seated->transform()->SetPosition({0, 0.4f, 3});
  auto* capsule = seated->AddComponent<CapsuleCollider>();
  capsule->center = {0, 0.85f, 0};
  capsule->radius = 0.25f;
  capsule->height = 1.7f;
  capsule->SetEnabled(false);
  Transform* reaction = GameObject::Create("Reaction", seated->transform())->transform();
  reaction->SetLocalPosition({0, 1.9f, 0.2f});
  const Vector3 number{0, 1.4f, 4};  // on the tower past the customer
  struct Case {
    const char* name;
    Vector3 label;
    const Transform* labelTransform;
    bool hidden;
  };
  const Case cases[] = {
      {"the number behind the back", number, nullptr, true},
      {"a number off to the side", {1.2f, 1.4f, 4}, nullptr, false},
      {"the customer's own reaction", reaction->position() + Vector3(0, -0.6f, 0), reaction, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorldPointHidden(eye->position(), c.label, eye, c.labelTransform), c.hidden);
  }
  // Standing up, the capsule is the ray's to find as before.
  capsule->SetEnabled(true);
  EXPECT_TRUE(WorldPointHidden(eye->position(), number, eye));
}

TEST_F(WorldLabelTest, OnlyHiddenWorldCanvasesAreDropped) {
  Box("Wall", {0, 1.5f, 4}, {6, 3, 0.2f});
  auto canvasAt = [](const char* name, Vector3 at, RenderMode mode) {
    RectTransform* rt = RectTransform::Create(name);
    rt->transform()->SetPosition(at);
    Canvas* c = rt->gameObject()->AddComponent<Canvas>();
    c->renderMode = mode;
    return c;
  };
  Canvas* hud = canvasAt("Hud", {0, 1.6f, 9}, RenderMode::ScreenSpaceOverlay);
  Canvas* behind = canvasAt("Behind", {0, 1.6f, 6}, RenderMode::WorldSpace);
  Canvas* before = canvasAt("Before", {0, 1.6f, 3}, RenderMode::WorldSpace);
  std::vector<UICanvasDraw> draws(3);
  draws[0].canvas = hud;
  draws[0].overlay = true;
  draws[1].canvas = behind;
  draws[1].overlay = false;
  draws[2].canvas = before;
  draws[2].overlay = false;
  DropHiddenWorldCanvases(draws, *eye);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].canvas, hud) << "screen canvases are never dropped";
  EXPECT_EQ(draws[1].canvas, before);
}

}  // namespace
}  // namespace nk::desktop
