// Selectable: the base of the controls (buttons, toggles, sliders): interactable, tinted by
// its state, selectable by pointer or navigation. Derived types list its fields with
// ReflectSelectable, and call the base when they override its hooks or handlers.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
NK_DESCRIBE_ENUM(NavigationMode, None, Horizontal, Vertical, Automatic, Explicit)
enum class SelectableTransition { None, ColorTint };
NK_DESCRIBE_ENUM(SelectableTransition, None, ColorTint)

struct Navigation {
  static constexpr std::string_view StaticTypeName() { return "Navigation"; }
  NavigationMode mode = NavigationMode::Automatic;
  // Explicit mode: the neighbour each way (empty: none that way).
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
  static void Reflect(TypeBuilder<Navigation>& t);
};

struct ColorBlock {
  static constexpr std::string_view StaticTypeName() { return "ColorBlock"; }
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  static void Reflect(TypeBuilder<ColorBlock>& t);
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  static constexpr std::string_view StaticTypeName() { return "Selectable"; }
  template <class T>
  static void ReflectSelectable(TypeBuilder<T>& t) {
    t.Default("interactable", &Selectable::interactable);
    t.Default("transition", &Selectable::transition);
    t.Default("colors", &Selectable::colors);
    t.Default("targetGraphic", &Selectable::targetGraphic);
    t.Default("navigation", &Selectable::navigation);
    t.Method("SetInteractable", &Selectable::SetInteractable);
    t.Method("Select", &Selectable::Select);
  }

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // tinted by the state; the object's own graphic when empty
  Navigation navigation;

  // Its own flag and every canvas group above it allow it.
  bool IsInteractable() const;
  void SetInteractable(bool v);
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }
  // Makes it the event system's selection.
  void Select();

  // The neighbour in a direction, by the navigation mode (automatic: the nearest interactable
  // selectable whose centre lies that way, measured on the screen).
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  Selectable* FindNeighbour(MoveDirection dir) const;
  // Whether the navigation mode allows moving this way at all.
  bool NavigatesToward(MoveDirection dir) const;
  // Index of the best of `candidates` from `from` toward `dir` (screen rectangles): the edge
  // of `from` facing `dir` to each candidate's centre, aligned and near first; −1 for none.
  static int BestNeighbour(const Rect& from, Vector2 dir, const std::vector<Rect>& candidates);
  // The score BestNeighbour ranks by; 0 or less when the candidate does not lie that way.
  static float NeighbourScore(const Rect& from, Vector2 dir, const Rect& candidate);

  // Brings the drawn state up to date (tint; toggles and sliders add their parts). The UI
  // system calls it every frame, so direct field writes show too.
  virtual void UpdateVisuals();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(AxisEventData& e) override;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace nk
