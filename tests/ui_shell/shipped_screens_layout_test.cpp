// The shipped full-screen panels as a player meets them, at several window shapes: the operator's
// screen (with the reward buttons and two PCs' rows) and the pause menu keep every button on
// the screen, no button over another, and no text cut off; the desktop's clock shows the café's time.
#include <algorithm>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "ads/external_manager.h"
#include "computers/op_warnet_screen_script.h"
#include "core/day_night_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "support/cafe_world.h"
#include "ui/pause_menu_script.h"

namespace nk::test {
namespace {

// SetUp furnishes two computer places and finds the operator's screen, which both tests reach
// through `screen`. The layout test opens each panel in turn at five window sizes and hands its
// root to ExpectTidy. That judges the rectangles DrawnUnder collects from the UI draw list, so it
// measures what is really drawn, and a panel must be open and settled first. The clock test reads
// the Text component directly instead.
class ShippedScreensTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    // A fatal failure inside BootCafe leaves only that function; the wrapper makes SetUp return
    // too, and GoogleTest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(BootCafe(5));
    for (float x : {0.0f, -2.0f}) {
      Spawn("table-1", {x, 0, 5});
      Spawn("chair-1", {x, 0, 4.4f});
      Spawn("monitor-1", {x, 0.76f, 5.15f});
      Spawn("keyboard-1", {x, 0.76f, 4.85f});
      Spawn("tower-1", {x + 0.42f, 0.76f, 5.1f});
      Spawn("mouse-1", {x + 0.3f, 0.76f, 4.85f});
    }
    Frames(3);
    screen = world->FindByPath("OperatorScreen")->GetComponent<OPWarnetScreenScript>();
    ASSERT_NE(screen, nullptr);
  }

  // What is drawn of the canvas under `root`, with each button's rectangle.
  struct Drawn {
    std::vector<UIDrawItem> texts;
    std::vector<std::pair<std::string, Rect>> buttons;
  };
  // `root` must be the object that carries the Canvas itself: a child of it matches no canvas and
  // gives an empty result.
  Drawn DrawnUnder(GameObject* root) {
    Drawn d;
    for (const UICanvasDraw& cd : BuildUIDrawList(*world)) {
      if (cd.canvas->gameObject() != root) continue;
      for (const UIDrawItem& item : cd.items) {
        // A text item counts as text even on an object with a Button, so a button's rectangle
        // comes from its other drawn items.
        if (item.kind == UIDrawKind::Text) d.texts.push_back(item);
        else if (item.object->GetComponent<Button>()) d.buttons.emplace_back(item.object->name(), item.rect);
      }
    }
    return d;
  }
  void ExpectTidy(GameObject* root, const std::vector<std::string>& mustShow) {
    Drawn d = DrawnUnder(root);
    Rect window(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Without this check an empty draw list would pass everything below. Names are not unique, so
    // one "Accept" among the rows is enough.
    for (const std::string& name : mustShow)
      EXPECT_TRUE(std::any_of(d.buttons.begin(), d.buttons.end(), [&](const auto& b) { return b.first == name; }))
          << name << " is not drawn";
    for (auto a = d.buttons.begin(); a != d.buttons.end(); ++a) {
      const Rect& r = a->second;
      // Half a pixel of rounding is allowed: in an 800 wide window a right edge at 800.5 passes
      // and one at 801 fails.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= window.xMax() + 0.5f && r.yMax() <= window.yMax() + 0.5f)
          << a->first << " leaves the screen";
      // Starting after `a` compares each pair once and never a button with itself.
      for (auto b = std::next(a); b != d.buttons.end(); ++b)
        EXPECT_FALSE(r.Overlaps(b->second)) << a->first << " lies over " << b->first;
    }
    for (const UIDrawItem& t : d.texts) {
      // Two lines of 20 in a box 30 high need 40 and fail. The line count below also refuses a
      // second line that would fit.
      float needed = static_cast<float>(t.lines.size()) * t.lineHeight;
      EXPECT_LE(needed, t.rect.height + 0.5f) << "\"" << t.text << "\" is cut off";
      EXPECT_EQ(t.lines.size(), 1u) << "\"" << t.text << "\" should fit on one line";
    }
  }

  OPWarnetScreenScript* screen = nullptr;
};

TEST_F(ShippedScreensTest, OperatorScreenAndPauseMenuFitEveryWindowShape) {
  world->Service<LocalAdService>().ForceReady("all", true);
  Seconds(30);  // customers sit down and propose, so the rows show Accept and Reject
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{2560, 1080}, Size{800, 600}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetResolution(s.w, s.h);
    screen->SetScreenOpen(true);
    Frames(2);
    ExpectTidy(screen->gameObject(), {"OpenButton", "CloseButton", "ShopButton", "FreeMoneyButton", "FreeDekorButton",
                                      "Accept", "Reject"});
    screen->SetScreenOpen(false);

    gm->PauseGame(true);
    // The menu animates in even with the game time stopped; measured earlier, its buttons would
    // still be scaled down.
    Seconds(0.5f);
    ExpectTidy(gm->pauseMenu->gameObject(), {"ResumeButton", "SaveQuitButton"});
    gm->PauseGame(false);
    Seconds(0.5f);
  }
}

TEST_F(ShippedScreensTest, DesktopClockFollowsTheCafesTime) {
  Transform* node = screen->transform()->Find("Panel/Taskbar/Clock");
  ASSERT_NE(node, nullptr);
  Text* clock = node->gameObject()->GetComponent<Text>();
  ASSERT_NE(clock, nullptr);
  DayNightManager* day = gm->dayNightManager.Get();
  day->timeOfDay = 15.5f;
  screen->SetScreenOpen(true);
  // No frame runs between opening and this check, so opening must itself write the time: 15.5
  // hours is 15:30.
  EXPECT_EQ(clock->text, "15:30") << "right when the screen opens";
  day->timeOfDay = 23.99f;
  Frames(1);
  // Only the hour is compared, because the frame may move the clock on from 23.99, which is
  // already 59 minutes past.
  EXPECT_EQ(clock->text.substr(0, 3), "23:");
  day->timeOfDay = 0.25f;
  Frames(1);
  EXPECT_EQ(clock->text, "00:15");
}

}  // namespace
}  // namespace nk::test
