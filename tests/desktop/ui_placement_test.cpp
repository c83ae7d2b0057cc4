// The UI as the window draws it: every control's drawn quad is where the pointer path (window
// points -> screen pixels -> EventSystem) finds that control, at several window sizes, UI scales
// and pixel densities, on screen and on a world-space canvas; the pointer only while the cursor
// is free; one finger at a time; pad navigation with a delay before it repeats.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "pointer_router.h"
#include "support/test_world.h"
#include "ui_screen_map.h"

namespace nk::desktop {
namespace {

// Three buttons on a scaled overlay canvas (one turned), a menu of four stacked buttons, and a
// button on a world-space canvas in front of the camera.
const char* const SCENE = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -3], "components": [{"type": "Camera"}]},
  {"name": "HUD", "components": [{"type": "RectTransform"},
    {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
    {"name": "TopLeft", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [20, -20], "sizeDelta": [200, 60]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Turned", "rotation": [0, 0, 30], "components": [{"type": "RectTransform", "anchoredPosition": [100, -40],
       "sizeDelta": [200, 40]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "BottomRight", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-30, 30], "sizeDelta": [150, 150]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Menu", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 300]}],
     "children": [
      {"name": "M0", "components": [{"type": "RectTransform", "anchoredPosition": [0, 105], "sizeDelta": [180, 50]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "M1", "components": [{"type": "RectTransform", "anchoredPosition": [0, 35], "sizeDelta": [180, 50]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "M2", "components": [{"type": "RectTransform", "anchoredPosition": [0, -35], "sizeDelta": [180, 50]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "M3", "components": [{"type": "RectTransform", "anchoredPosition": [0, -105], "sizeDelta": [180, 50]}, {"type": "Image"}, {"type": "Button"}]}
     ]}
   ]},
  {"name": "Board", "position": [0.5, 1.2, 1], "rotation": [0, 20, 0], "scale": [0.01, 0.01, 0.01],
   "components": [{"type": "RectTransform", "sizeDelta": [120, 80]}, {"type": "Canvas", "renderMode": "WorldSpace"}],
   "children": [
    {"name": "Press", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}, {"type": "Image"}, {"type": "Button"}]}
   ]}
]})";

const char* const BUTTONS[] = {"HUD/TopLeft", "HUD/Turned", "HUD/BottomRight", "HUD/Menu/M0", "HUD/Menu/M3", "Board/Press"};

class UIPlacementTest : public test::WorldTest {
 protected:
  UIPlacementTest() : router(*world) {
    Screen::SetResolution(1280, 720);
    loaded = world->Service<SceneManager>().LoadSceneFromText("Placement", SCENE) != nullptr;
    Frames(1);
    UISystem& ui = world->Service<UISystem>();
    ui.screenPointToRay = [](Vector2 s, Vector3& o, Vector3& d) {
      Ray r = Camera::main()->ScreenPointToRay(s);
      o = r.origin, d = r.direction;
      return true;
    };
    ui.worldToScreenPoint = [](const Vector3& w, Vector2& s) { return Project(w, s); };
    if (!loaded) return;
    for (const char* path : BUTTONS) {
      Button* b = world->FindByPath(path)->GetComponent<Button>();
      b->onClick.AddListener([this, path] { ++clicks[path]; });
    }
    for (const char* m : {"HUD/Menu/M0", "HUD/Menu/M1", "HUD/Menu/M2", "HUD/Menu/M3"}) menu.push_back(world->FindByPath(m));
  }
  void SetUp() override { ASSERT_TRUE(loaded); }
  static bool Project(const Vector3& w, Vector2& s) {
    Vector3 p = Camera::main()->WorldToScreenPoint(w);
    if (p.z <= 0.01f) return false;
    s = Vector2(p);
    return true;
  }
  UIScreenMap Map() const { return UIScreenMap(static_cast<float>(Screen::height()), &Project); }
  // The drawn quad of an object's graphic, as the painter gets it.
  bool Drawn(const std::string& path, ScreenQuad& q) {
    GameObject* go = world->FindByPath(path);
    UIScreenMap map = Map();
    for (const UICanvasDraw& cd : BuildUIDrawList(*world))
      for (const UIDrawItem& it : cd.items)
        if (it.object == go) return map.Map(cd, it, q);
    return false;
  }
  void ClickAt(Vector2 windowPoints) {
    router.MouseMotion(windowPoints);
    router.MouseButton(PointerButton::Left, true);
    router.MouseButton(PointerButton::Left, false);
  }
  int Total() const {
    int n = 0;
    for (const auto& [k, v] : clicks) n += v;
    return n;
  }
  PointerRouter router;
  bool loaded = false;
  std::map<std::string, int> clicks;
  std::vector<GameObject*> menu;
};

// Clicking the middle of each drawn quad presses exactly that button; just outside its edge
// presses nothing, whatever the window size, UI scale and pixel density.
TEST_F(UIPlacementTest, DrawnQuadsAreWhereThePointerPressesThem) {
  struct Case {
    int width, height;
    float uiScale, density;  // pixels per window point
  };
  const Case cases[] = {{1280, 720, 1, 1}, {1920, 1080, 1, 1}, {1280, 800, 1.5f, 1}, {2560, 1440, 1, 2}, {800, 600, 0.75f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " ui " << c.uiScale << " density " << c.density);
    Screen::SetResolution(c.width, c.height);
    Canvas::SetUIScale(c.uiScale);
    router.SetWindowSize(Vector2(c.width, c.height) / c.density, Vector2(c.width, c.height));
    for (const char* path : BUTTONS) {
      SCOPED_TRACE(path);
      ScreenQuad q;
      ASSERT_TRUE(Drawn(path, q));
      Vector2 centre = (q.p[0] + q.p[1] + q.p[2] + q.p[3]) * 0.25f;
      clicks.clear();
      ClickAt(centre / c.density);
      EXPECT_EQ(clicks[path], 1);
      EXPECT_EQ(Total(), 1);
      // A few pixels past the right edge, along the quad's own direction.
      Vector2 right = glm::normalize(q.p[1] - q.p[0]);
      Vector2 edge = (q.p[1] + q.p[2]) * 0.5f + right * 4.0f;
      EXPECT_FALSE(q.Contains(edge));
      clicks.clear();
      ClickAt(edge / c.density);
      EXPECT_EQ(clicks[path], 0);
    }
  }
  Canvas::SetUIScale(1);
}

// A world-space canvas lands where the camera projects its corners; behind the camera it is
// not drawn, and its text scales with the distance.
TEST_F(UIPlacementTest, WorldCanvasFollowsTheCamera) {
  ScreenQuad q;
  ASSERT_TRUE(Drawn("Board/Press", q));
  Vector3 corners[4];
  world->FindByPath("Board/Press")->GetComponent<RectTransform>()->GetWorldCorners(corners);
  // World corners run lower-left, upper-left, upper-right, lower-right; quads upper-left first.
  const int order[4] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    Vector2 s;
    ASSERT_TRUE(Project(corners[order[i]], s));
    EXPECT_NEAR(q.p[i].x, s.x, 0.01f);
    EXPECT_NEAR(q.p[i].y, static_cast<float>(Screen::height()) - s.y, 0.01f);
  }
  UIDrawItem item;
  UICanvasDraw canvas;
  for (const UICanvasDraw& cd : BuildUIDrawList(*world))
    for (const UIDrawItem& it : cd.items)
      if (it.object == world->FindByPath("Board/Press")) canvas = cd, item = it;
  float near = Map().TextScale(canvas, item, q);
  EXPECT_GT(near, 0);
  Camera::main()->transform()->SetPosition({0, 1, -8});
  ASSERT_TRUE(Drawn("Board/Press", q));
  EXPECT_LT(Map().TextScale(canvas, item, q), near * 0.6f);
  Camera::main()->transform()->SetPosition({0, 1, 5});  // the board is behind
  EXPECT_FALSE(Drawn("Board/Press", q));
}

TEST(UIAlignLineTest, LinesSitByTheTextsAlignment) {
  const Vector2 mn(100, 50), mx(300, 150);  // 200 x 100, y down
  struct Case {
    TextAnchor anchor;
    float x, y;  // first of two 20-high lines, 40 wide
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 100, 50},    {TextAnchor::UpperCenter, 180, 50},
                        {TextAnchor::UpperRight, 260, 50},   {TextAnchor::MiddleLeft, 100, 80},
                        {TextAnchor::MiddleCenter, 180, 80}, {TextAnchor::LowerRight, 260, 110}};
  for (const Case& c : cases) {
    Vector2 p = AlignLine(mn, mx, c.anchor, 40, 0, 2, 20);
    EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(AlignLine(mn, mx, c.anchor, 40, 1, 2, 20).y, c.y + 20);
  }
}

// With the cursor locked for mouse look the UI gets no pointer; what it hovered exits, and a
// press in progress is cancelled (released off the screen: no click, nothing stays pressed).
TEST_F(UIPlacementTest, PointerOnlyWhileTheCursorIsFree) {
  router.SetWindowSize({1280, 720}, {1280, 720});
  ScreenQuad q;
  ASSERT_TRUE(Drawn("HUD/TopLeft", q));
  Vector2 centre = (q.min() + q.max()) * 0.5f;
  EventSystem& es = world->Service<EventSystem>();
  router.MouseMotion(centre);
  EXPECT_TRUE(router.PointerOverUI());
  router.MouseButton(PointerButton::Left, true);
  EXPECT_EQ(es.pressedObject(), world->FindByPath("HUD/TopLeft"));
  router.SetPointerEnabled(false);
  EXPECT_FALSE(router.PointerOverUI());
  EXPECT_EQ(es.hoveredObject(), nullptr);
  EXPECT_EQ(es.pressedObject(), nullptr);
  router.MouseButton(PointerButton::Left, false);
  ClickAt(centre);
  EXPECT_EQ(Total(), 0);
  router.SetPointerEnabled(true);
  ClickAt(centre);
  EXPECT_EQ(clicks["HUD/TopLeft"], 1);
}

// One finger is the pointer; a second finger meanwhile does nothing.
TEST_F(UIPlacementTest, OneFingerDrivesThePointer) {
  router.SetWindowSize({1280, 720}, {1280, 720});
  ScreenQuad a, b;
  ASSERT_TRUE(Drawn("HUD/TopLeft", a));
  ASSERT_TRUE(Drawn("HUD/BottomRight", b));
  router.TouchDown(7, (a.min() + a.max()) * 0.5f);
  router.TouchDown(8, (b.min() + b.max()) * 0.5f);
  router.TouchUp(8, (b.min() + b.max()) * 0.5f);
  router.TouchUp(7, (a.min() + a.max()) * 0.5f);
  EXPECT_EQ(clicks["HUD/TopLeft"], 1);
  EXPECT_EQ(Total(), 1);
  EXPECT_EQ(world->Service<EventSystem>().hoveredObject(), nullptr);
}

// Holding down on the pad: the first step at once, the next after the delay, then one per
// interval, and never more than one a frame however long the frame was.
TEST_F(UIPlacementTest, HeldDirectionRepeatsAfterADelay) {
  EventSystem& es = world->Service<EventSystem>();
  es.SetSelectedGameObject(menu[0]);
  auto index = [&] {
    for (size_t i = 0; i < menu.size(); ++i)
      if (es.currentSelectedGameObject() == menu[i]) return static_cast<int>(i);
    return -1;
  };
  const float dt = 1.0f / 60.0f;
  router.Navigate(MoveDirection::Down, dt);
  EXPECT_EQ(index(), 1);
  float held = 0;
  while (held + dt < PointerRouter::REPEAT_DELAY - 0.01f) {
    router.Navigate(MoveDirection::Down, dt);
    held += dt;
  }
  EXPECT_EQ(index(), 1);
  for (int i = 0; i < 3; ++i) router.Navigate(MoveDirection::Down, dt);
  EXPECT_EQ(index(), 2);
  router.Navigate(MoveDirection::Up, 1.0f);  // a new direction moves at once
  EXPECT_EQ(index(), 1);
  router.Navigate(MoveDirection::Up, 5.0f);  // a long frame: one step only
  EXPECT_EQ(index(), 0);
  router.Navigate(MoveDirection::None, dt);
  router.Navigate(MoveDirection::Down, dt);
  EXPECT_EQ(index(), 1);
  EXPECT_TRUE(router.Submit());
  EXPECT_EQ(clicks["HUD/Menu/M0"] + clicks["HUD/Menu/M3"], 0);
  router.Navigate(MoveDirection::None, dt);
  router.Navigate(MoveDirection::Down, dt);
  router.Navigate(MoveDirection::None, dt);
  router.Navigate(MoveDirection::Down, dt);
  EXPECT_EQ(index(), 3);
  router.Submit();
  EXPECT_EQ(clicks["HUD/Menu/M3"], 1);
}

// A label hanging in the world (no pointer) keeps its size far away but is drawn no larger than
// the limit up close, shrunk toward the point it hangs from; a world canvas that takes the
// pointer is never shrunk, so clicks still land on what is drawn.
TEST_F(UIPlacementTest, WorldLabelsUpCloseAreDrawnNoLargerThanTheLimit) {
  GameObject* label = GameObject::Create("Label");
  auto* rt = label->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 40};
  label->transform()->SetLocalScale({0.005f, 0.005f, 0.005f});
  auto* canvas = label->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->receivesPointer = false;
  GameObject* line = GameObject::Create("Line", label->transform());
  line->AddComponent<RectTransform>()->sizeDelta = {200, 40};
  auto* text = line->AddComponent<Text>();
  text->text = "Monitor";
  text->fontSize = 30;
  const float limit = 30;
  auto drawnText = [&](float& pixels, Vector2& centre) {
    std::vector<UICanvasDraw> list = BuildUIDrawList(*world);
    UIScreenMap map = Map();
    map.LimitWorldLabels(list, limit);
    for (const UICanvasDraw& cd : list)
      for (const UIDrawItem& it : cd.items)
        if (it.object == line) {
          ScreenQuad q;
          if (!map.Map(cd, it, q)) return false;
          pixels = it.fontSize * map.TextScale(cd, it, q);
          centre = (q.min() + q.max()) * 0.5f;
          return true;
        }
    return false;
  };
  struct Case {
    float distance;
    bool shrunk;
  };
  for (Case c : {Case{6, false}, Case{1.2f, true}, Case{0.4f, true}}) {
    SCOPED_TRACE(c.distance);
    label->transform()->SetPosition({0, 1, -3 + c.distance});
    canvas->receivesPointer = false;
    float px = 0, natural = 0;
    Vector2 at, naturalAt;
    ASSERT_TRUE(drawnText(px, at));
    canvas->receivesPointer = true;
    ASSERT_TRUE(drawnText(natural, naturalAt));
    if (c.shrunk) {
      EXPECT_GT(natural, limit * 1.5f) << "the case needs a label that would be too large";
      EXPECT_NEAR(px, limit, 0.5f);
    } else {
      EXPECT_NEAR(px, natural, 1e-3f);
      EXPECT_LT(px, limit);
    }
    // Hung from its middle, which stays where it is.
    EXPECT_NEAR(at.x, naturalAt.x, 0.5f);
    EXPECT_NEAR(at.y, naturalAt.y, 0.5f);
  }
}

}  // namespace
}  // namespace nk::desktop
