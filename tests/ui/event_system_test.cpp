// Pointer routing: clicks that reach persistent calls, canvas groups that let the pointer
// through or disable input, press-and-release rules, enter/exit/drag/drop order, sort order
// across canvases, extra raycasters, and handlers that destroy things mid-gesture.
#include <gtest/gtest.h>

#include "platform/core/persistent_call.h"
#include "platform/core/world.h"
#include "platform/ui/scroll_rect.h"
#include "ui/ui_fixture.h"

namespace nk::test {

NK_REGISTER_COMPONENT(ClickProbe)
NK_REGISTER_COMPONENT(EventRecorder)

namespace {

// Destroys its own object at once when the chosen event reaches it.
class SelfDestroyer : public Component,
                      public IPointerEnterHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler {
  NK_COMPONENT(SelfDestroyer)
 public:
  std::string when;
  void Maybe(const char* what) {
    if (when == what) gameObject()->world()->DestroyImmediate(gameObject());
  }
  void OnPointerEnter(PointerEventData&) override { Maybe("enter"); }
  void OnPointerDown(PointerEventData&) override { Maybe("down"); }
  void OnPointerUp(PointerEventData&) override { Maybe("up"); }
  void OnPointerClick(PointerEventData&) override { Maybe("click"); }
  void OnBeginDrag(PointerEventData&) override { Maybe("begindrag"); }
  void OnDrag(PointerEventData&) override { Maybe("drag"); }
};

class EventSystemTest : public UITest {
 protected:
  // A persistent call to ClickProbe.Count on a fresh object, as scene data would wire it.
  ClickProbe* WireCount(Button* b) {
    GameObject* target = GameObject::Create("Counter");
    auto* probe = target->AddComponent<ClickProbe>();
    PersistentCall call;
    call.target = target;
    call.method = "ClickProbe.Count";
    EXPECT_EQ(ValidatePersistentCall(call), "");
    b->onClick.calls.push_back(call);
    return probe;
  }
  EventRecorder* Recorder(const std::string& name, Component* parent, Rect r, std::vector<std::string>& log) {
    auto* rec = PlaceImage(name, parent, r)->gameObject()->AddComponent<EventRecorder>();
    rec->log = &log;
    return rec;
  }
};

TEST_F(EventSystemTest, ButtonClickedAtItsRectRunsItsPersistentCall) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* button = PlaceButton("Accept", canvas, {100, 100, 200, 50});
  ClickProbe* probe = WireCount(button);
  int codeClicks = 0;
  button->onClick.AddListener([&] { ++codeClicks; });

  events().Click({200, 125});
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(codeClicks, 1);

  events().Click({350, 125});  // beside it
  EXPECT_EQ(probe->clicks, 1);

  EXPECT_TRUE(events().Click(button->gameObject()));
  EXPECT_EQ(probe->clicks, 2);
}

TEST_F(EventSystemTest, CanvasGroupDecidesWhetherTheCoverTakesThePointer) {
  struct Case {
    const char* name;
    bool blocksRaycasts;
    bool expectLowerClicked, expectUpperClicked;
  };
  const Case cases[] = {
      {"cover blocks", true, false, true},
      {"cover lets the pointer through", false, true, false},
  };
  for (const auto& c : cases) {
    ClearScene();
    Canvas* below = MakeCanvas("Below", 0);
    ClickProbe* lower = WireCount(PlaceButton("Lower", below, {100, 100, 200, 100}));
    Canvas* above = MakeCanvas("Above", 5);
    RectTransform* cover = Place("Cover", above, {0, 0, 1280, 720});
    cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
    ClickProbe* upper = WireCount(PlaceButton("Upper", cover, {100, 100, 200, 100}));

    events().PointerMove({150, 150});
    EXPECT_TRUE(events().IsPointerOverGameObject()) << c.name;
    events().PointerDown();
    events().PointerUp();
    EXPECT_EQ(lower->clicks, c.expectLowerClicked ? 1 : 0) << c.name;
    EXPECT_EQ(upper->clicks, c.expectUpperClicked ? 1 : 0) << c.name;
  }
}

TEST_F(EventSystemTest, DisabledButtonsDoNotClickButStillCoverWhatIsBelow) {
  struct Case {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
  };
  const Case cases[] = {{"button not interactable", false, true}, {"group not interactable", true, false}};
  for (const auto& c : cases) {
    ClearScene();
    Canvas* canvas = MakeCanvas("Canvas");
    ClickProbe* under = WireCount(PlaceButton("Under", canvas, {0, 0, 400, 400}));
    RectTransform* panel = Place("Panel", canvas, {50, 50, 300, 300});
    panel->gameObject()->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    Button* button = PlaceButton("Buy", panel, {10, 10, 100, 50});
    button->interactable = c.buttonInteractable;
    ClickProbe* probe = WireCount(button);

    events().Click({100, 80});
    EXPECT_EQ(probe->clicks, 0) << c.name;
    EXPECT_EQ(under->clicks, 0) << c.name;
    EXPECT_FALSE(button->IsInteractable()) << c.name;
    button->Press();  // code and console presses obey the same rule
    EXPECT_EQ(probe->clicks, 0) << c.name;
  }
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOverTheSameButtonWithThePrimaryButton) {
  Canvas* canvas = MakeCanvas("Canvas");
  ClickProbe* a = WireCount(PlaceButton("A", canvas, {0, 0, 100, 100}));
  ClickProbe* b = WireCount(PlaceButton("B", canvas, {200, 0, 100, 100}));

  events().PointerMove({50, 50});
  events().PointerDown();
  events().PointerMove({250, 50});
  events().PointerUp();
  EXPECT_EQ(a->clicks + b->clicks, 0);

  // Out and back in before the release still clicks.
  events().PointerMove({50, 50});
  events().PointerDown();
  events().PointerMove({150, 50});
  events().PointerMove({60, 60});
  events().PointerUp();
  EXPECT_EQ(a->clicks, 1);

  events().Click({50, 50}, PointerButton::Right);
  EXPECT_EQ(a->clicks, 1);

  // A release without a press (it began outside the window) clicks nothing.
  events().PointerUp();
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(EventSystemTest, EnterExitDragAndDropArriveInOrder) {
  std::vector<std::string> log;
  Canvas* canvas = MakeCanvas("Canvas");
  EventRecorder* board = Recorder("Board", canvas, {0, 0, 600, 300}, log);
  EventRecorder* wire = Recorder("Wire", board, {10, 10, 100, 100}, log);
  EventRecorder* socket = Recorder("Socket", board, {300, 10, 100, 100}, log);

  events().PointerMove({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Wire:enter", "Board:enter"}));
  log.clear();
  events().PointerDown();
  EXPECT_EQ(log, (std::vector<std::string>{"Wire:down", "Wire:initdrag"}));
  log.clear();
  events().PointerMove({55, 53});  // within the drag threshold
  EXPECT_TRUE(log.empty());
  events().PointerMove({350, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Wire:exit", "Socket:enter", "Wire:begindrag", "Wire:drag"}));
  EXPECT_EQ(wire->last.pointerDrag, wire->gameObject());
  EXPECT_EQ(wire->last.pointerEnter, socket->gameObject());
  EXPECT_NEAR(wire->last.delta.x, 295, 1e-4f);
  EXPECT_EQ(events().draggedObject(), wire->gameObject());
  log.clear();
  events().PointerUp();
  EXPECT_EQ(log, (std::vector<std::string>{"Wire:up", "Socket:drop", "Wire:enddrag"}));
  EXPECT_EQ(socket->last.pointerDrag, wire->gameObject());
  EXPECT_EQ(events().draggedObject(), nullptr);
  log.clear();
  events().PointerLeave();
  EXPECT_EQ(log, (std::vector<std::string>{"Socket:exit", "Board:exit"}));
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DraggingAListCancelsThePressOnTheEntryItStartedOn) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Place("View", canvas, {0, 0, 300, 300});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Place("Content", view, {0, -300, 300, 600});
  scroll->content = content;
  scroll->horizontal = false;
  ClickProbe* entry = WireCount(PlaceButton("Entry", content, {0, 500, 300, 50}));

  events().PointerMove({150, 220});
  events().PointerDown();
  Button* b = world->FindByPath("Canvas/View/Content/Entry")->GetComponent<Button>();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
  events().PointerMove({150, 260});
  EXPECT_NE(b->currentSelectionState(), SelectionState::Pressed);
  // The list follows the pointer from where the drag began, without a jump.
  events().PointerMove({150, 290});
  events().PointerUp();
  EXPECT_EQ(entry->clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, -270, 1e-3f);
}

TEST_F(EventSystemTest, HitsFollowSortOrderThenDrawOrder) {
  Canvas* high = MakeCanvas("High", 10);
  Canvas* low = MakeCanvas("Low", -3);
  Image* highImage = PlaceImage("H", high, {0, 0, 100, 100});
  Image* lowImage = PlaceImage("L", low, {0, 0, 200, 200});
  Image* lowOnTop = PlaceImage("L2", low, {50, 50, 200, 200});
  auto hits = events().RaycastAll({75, 75});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, highImage->gameObject());
  EXPECT_EQ(hits[1].gameObject, lowOnTop->gameObject());
  EXPECT_EQ(hits[2].gameObject, lowImage->gameObject());

  // Raycast targets only: an image that does not take the pointer is skipped.
  highImage->raycastTarget = false;
  EXPECT_EQ(events().RaycastTop({75, 75}), lowOnTop->gameObject());
  lowOnTop->gameObject()->SetActive(false);
  EXPECT_EQ(events().RaycastTop({75, 75}), lowImage->gameObject());
  low->receivesPointer = false;
  EXPECT_EQ(events().RaycastTop({75, 75}), nullptr);
  low->receivesPointer = true;
  low->SetEnabled(false);
  EXPECT_EQ(events().RaycastTop({75, 75}), nullptr);
}

TEST_F(EventSystemTest, ExtraRaycastersSortBelowOverlayCanvases) {
  GameObject* wire = GameObject::Create("WireEnd");
  int id = events().AddRaycaster([&](Vector2 p, std::vector<RaycastResult>& out) {
    if (p.x < 500) {
      RaycastResult r;
      r.gameObject = wire;
      r.distance = 2;
      r.screenPosition = p;
      out.push_back(r);
    }
  });
  events().PointerMove({100, 100});
  EXPECT_TRUE(events().IsPointerOverGameObject());
  EXPECT_EQ(events().hoveredObject(), wire);

  Canvas* hud = MakeCanvas("Hud");
  Image* bar = PlaceImage("Bar", hud, {0, 0, 1280, 150});
  EXPECT_EQ(events().RaycastTop({100, 100}), bar->gameObject());
  EXPECT_EQ(events().RaycastTop({100, 400}), wire);

  events().RemoveRaycaster(id);
  EXPECT_EQ(events().RaycastTop({100, 400}), nullptr);
}

TEST_F(EventSystemTest, HoverFollowsTheUIMovingUnderAStillPointer) {
  std::vector<std::string> log;
  Canvas* canvas = MakeCanvas("Canvas");
  EventRecorder* card = Recorder("Card", canvas, {0, 0, 100, 100}, log);
  events().PointerMove({50, 50});
  log.clear();
  card->GetComponent<RectTransform>()->anchoredPosition = {300, 0};
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Card:exit"}));
  EXPECT_EQ(events().hoveredObject(), nullptr);
}

TEST_F(EventSystemTest, HandlersMayDestroyOrHideThingsMidGesture) {
  std::vector<std::string> log;
  Canvas* canvas = MakeCanvas("Canvas");
  EventRecorder* board = Recorder("Board", canvas, {0, 0, 600, 300}, log);
  EventRecorder* wire = Recorder("Wire", board, {10, 10, 100, 100}, log);
  events().PointerMove({50, 50});
  events().PointerDown();
  events().PointerMove({200, 50});
  world->DestroyImmediate(wire->gameObject());
  events().PointerMove({250, 60});
  events().PointerUp();
  EXPECT_EQ(events().draggedObject(), nullptr);

  // A button whose click closes its own panel.
  Button* close = PlaceButton("Close", canvas, {700, 0, 100, 100});
  close->onClick.AddListener([&] { close->gameObject()->SetActive(false); });
  events().Click({750, 50});
  EXPECT_FALSE(close->gameObject()->activeSelf());
  EXPECT_EQ(events().hoveredObject(), nullptr);
  events().Click({750, 50});
  close->gameObject()->SetActive(true);
  EXPECT_EQ(close->currentSelectionState(), SelectionState::Normal);

  // Handlers that destroy their own object at once, at every step of a gesture.
  for (const char* when : {"enter", "down", "up", "click", "begindrag", "drag"}) {
    ClearScene();
    Canvas* c = MakeCanvas("Canvas");
    Image* parent = PlaceImage("Parent", c, {0, 0, 400, 400});
    parent->gameObject()->AddComponent<SelfDestroyer>();
    Image* victim = PlaceImage("Victim", parent, {10, 10, 100, 100});
    victim->gameObject()->AddComponent<SelfDestroyer>()->when = when;
    events().PointerLeave();
    events().PointerMove({50, 50});
    events().PointerDown();
    events().PointerMove({60, 60});
    events().PointerMove({90, 90});
    events().PointerUp();
    events().Click({50, 50});
    EXPECT_EQ(world->FindByPath("Canvas/Parent/Victim"), nullptr) << when;
    EXPECT_EQ(events().hoveredObject(), parent->gameObject()) << when;
  }
}

}  // namespace
}  // namespace nk::test
