// A world with a 1280 x 720 screen, an event system, and shorthands for building UI in code.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace nk::test {

// Counts calls of its registered method "Count" (for persistent calls).
class ClickProbe : public Component {
  NK_COMPONENT(ClickProbe)
 public:
  static void Reflect(TypeBuilder<ClickProbe>& t) {
    t.Method("Count", &ClickProbe::Count);
    t.Method("Add", &ClickProbe::Add);
  }
  int clicks = 0;
  float total = 0;
  void Count() { ++clicks; }
  void Add(float v) { total += v; }
};

// Writes "name:event" for every UI event it gets into a shared log.
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler {
  NK_COMPONENT(EventRecorder)
 public:
  std::vector<std::string>* log = nullptr;
  bool handleDrag = true;  // without it the drag events go to a parent
  PointerEventData last;
  void Note(const char* what, const PointerEventData& e) {
    last = e;
    if (log) log->push_back(name() + ":" + what);
  }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Note("initdrag", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
};

class UITest : public WorldTest {
 protected:
  UITest() {
    Screen::SetResolution(1280, 720);
    world->Service<EventSystem>();
  }

  EventSystem& events() { return world->Service<EventSystem>(); }
  // For table tests: every case starts from an empty scene.
  void ClearScene() {
    for (GameObject* root : world->RootObjects()) world->DestroyImmediate(root);
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    RectTransform* rt = RectTransform::Create(name);
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // An element placed by its lower-left corner and size in its parent (point anchors at the
  // parent's lower-left corner, pivot at its own).
  static RectTransform* Place(const std::string& name, Component* parent, Rect r) {
    RectTransform* rt = RectTransform::Create(name, parent->transform());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = r.min();
    rt->sizeDelta = r.size();
    return rt;
  }
  static Image* PlaceImage(const std::string& name, Component* parent, Rect r) {
    return Place(name, parent, r)->gameObject()->AddComponent<Image>();
  }
  static Button* PlaceButton(const std::string& name, Component* parent, Rect r) {
    GameObject* go = PlaceImage(name, parent, r)->gameObject();
    return go->AddComponent<Button>();
  }
  template <class T>
  static T* Add(Component* c) {
    return c->gameObject()->AddComponent<T>();
  }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace nk::test
