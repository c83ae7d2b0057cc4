// EventSystem: routes the pointer and navigation to the UI. The desktop app, the console and
// tests feed it (screen pixels from the bottom-left, y up); it hit-tests every canvas (and any
// extra raycasters) topmost first and sends enter/exit, down/up/click, drag and drop, scroll,
// select, move, submit and cancel to the handlers on the hit object or its parents.
//   auto& es = world.Service<EventSystem>();
//   es.PointerMove({640, 360}); es.PointerDown(); es.PointerUp();   // a click
//   es.Navigate(MoveDirection::Down); es.Submit();                  // a gamepad
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_data.h"

namespace nk {

class Selectable;
class UITree;

class EventSystem : public WorldService {
 public:
  explicit EventSystem(World& w);
  ~EventSystem() override;
  // After the input service, so a frame's input is read before the UI reacts to it.
  int Order() const override { return -50; }
  // Hover follows the UI moving under a pointer that stands still.
  void InputPhase(float unscaledDt) override;

  // The current world's event system, or null when none was made.
  static EventSystem* current();

  // ---- input
  void PointerMove(Vector2 position);
  void PointerDown(PointerButton button = PointerButton::Left);
  void PointerUp(PointerButton button = PointerButton::Left);
  // A press at `from`, `steps` moves on to `to` and the release there, all within this call:
  // how scripts and the autoplay bot drag a control.
  void PointerDrag(Vector2 from, Vector2 to, int steps = 8);
  // Wheel steps; positive y is away from the user (scroll up).
  void Scroll(Vector2 delta);
  // The pointer left the window: hovered objects get their exits.
  void PointerLeave();
  // Gamepad or keyboard navigation; true when something was selected or moved. With nothing
  // usable selected, it selects firstSelectedGameObject or the top-left control of the
  // topmost canvas.
  bool Navigate(MoveDirection direction);
  // Presses the selected control; true when it had a submit handler.
  bool Submit();
  // Sends cancel to the selected object; when it does not handle it, presses the topmost
  // usable CancelButton; with none, raises onCancel.
  bool Cancel();
  // Move, down and up at a point.
  void Click(Vector2 position, PointerButton button = PointerButton::Left);
  // Clicks the centre of an object's visible rectangle; false when it is not shown or
  // something else lies on top there (the click then goes to that, as a user's would).
  bool Click(GameObject* target, PointerButton button = PointerButton::Left);

  // ---- state
  bool hasPointer() const { return hasPointer_; }
  Vector2 pointerPosition() const { return position_; }
  // Whether the pointer is over any UI raycast target (or a hit of an extra raycaster), as of
  // the last pointer event or the start of the frame, whichever came later. Cheap: code may ask
  // every step. RaycastTop answers for this moment.
  bool IsPointerOverGameObject() const { return hasPointer_ && currentHit_; }
  std::vector<RaycastResult> RaycastAll(Vector2 position);
  GameObject* RaycastTop(Vector2 position);
  // The object the pointer is over (as of the last pointer event or frame).
  GameObject* hoveredObject() const { return pointerEnter_.Get(); }
  GameObject* pressedObject(PointerButton b = PointerButton::Left) const { return state(b).press.Get(); }
  GameObject* draggedObject(PointerButton b = PointerButton::Left) const {
    return state(b).dragging ? state(b).drag.Get() : nullptr;
  }

  GameObject* currentSelectedGameObject() const;
  // Whether the selection should be shown as a focus frame: it was reached by navigation
  // (pad, arrows) and the pointer has not moved or pressed since.
  bool focusVisible() const { return focusVisible_ && selected_; }
  // Deselects the old selection and selects the new one (empty clears it).
  void SetSelectedGameObject(GameObject* go);
  // Moves the selection from `from` toward `dir` (Selectable::OnMove calls it). Controls
  // that are covered by something else, or not interactable, are skipped.
  void MoveSelection(Selectable* from, MoveDirection dir);

  Ref<GameObject> firstSelectedGameObject;
  float dragThreshold = 10;  // pixels before a press becomes a drag
  Event<> onCancel;

  // ---- raycasters beyond the canvases (2D colliders seen through a camera, ...); they add
  // hits with a world distance, which sort below overlay canvases.
  using Raycaster = std::function<void(Vector2 screen, std::vector<RaycastResult>& out)>;
  int AddRaycaster(Raycaster fn);
  void RemoveRaycaster(int id);

 private:
  struct ButtonState {
    Ref<GameObject> press, rawPress, drag, lastPress;
    RaycastResult pressRaycast;
    Ref<Canvas> pressCanvas;
    Vector2 pressPosition{0, 0};
    bool down = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1e9;
  };
  const ButtonState& state(PointerButton b) const { return buttons_[static_cast<int>(b)]; }
  ButtonState& state(PointerButton b) { return buttons_[static_cast<int>(b)]; }
  PointerEventData MakeData(PointerButton b, Vector2 delta);
  void Refresh(Vector2 delta, bool withDrag);
  void UpdateHover(GameObject* target);
  void ProcessDrag(PointerButton b, Vector2 delta);
  bool Usable(Selectable* s, const UITree& tree) const;
  bool Reachable(Selectable* s, const UITree& tree) const;
  Selectable* InitialSelection(const UITree& tree) const;
  bool PressCancelButton();
  void RevealInScrollViews(GameObject* go);

  World& world_;
  bool hasPointer_ = false;
  Vector2 position_{0, 0};
  RaycastResult current_;
  Ref<GameObject> currentHit_;  // current_'s object and canvas, safe to read after handlers ran
  Ref<Canvas> currentCanvas_;
  Ref<GameObject> pointerEnter_;
  std::vector<Ref<GameObject>> hovered_;
  std::array<ButtonState, POINTER_BUTTON_COUNT> buttons_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool focusVisible_ = false;
  const UITree* navTree_ = nullptr;
  std::vector<std::pair<int, Raycaster>> raycasters_;
  std::unique_ptr<UITree> pointerTree_;  // kept between raycasts for its storage
  int nextRaycaster_ = 1;
};

}  // namespace nk
