// BuilderUI: the build menu — a grid of item buttons that opens, closes and collapses to the
// screen's side.
#pragma once
#include "building/i_item_selection_ui.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class BuilderObjectUI;
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
class Text;

class BuilderUI : public Component, public IItemSelectionUI {
  NK_COMPONENT(BuilderUI)
 public:
  static void Reflect(TypeBuilder<BuilderUI>& t);

  Ref<Transform> ButtonsParent;    // holds the grid layout
  Ref<GameObject> objTemplate;     // one item button, with a BuilderObjectUI
  Ref<Text> CollapseMenuButtonText;
  bool collapseAfterSelect = false;
  Ref<CanvasGroup> cv;
  Ref<Animator> anim;               // may be empty: the panel below then does the collapsing
  Ref<GameObject> collapsiblePanel;  // what a collapsed menu hides
  Ref<RectTransform> menuRect;       // the width the grid divides into columns
  // The collapse button moves to the screen's edge while the menu is folded away.
  Ref<RectTransform> collapseButton;
  Vector2 collapsedButtonPosition{0, 0};
  bool isMenuCollapsed = false;
  Ref<BuilderObjectUI> selectedObject;
  Ref<GridLayoutGroup> grid;
  int columns = 5;
  Ref<ObjectSelector> selector;

  void ToggleMenu() override;
  void ToggleMenu(bool val) override;
  void CollapseMenu() override;
  bool isCollapsed() const override { return isMenuCollapsed; }
  void Populatemenu(BuildItemContainer* container, ObjectSelector* selector) override;
  void SetSelectedItem(BuilderObjectUI* itemToHightlight, bool canCollapse);
  void SetIsCollapsed(bool val, bool callbackEventValue);
  void SetUpGrid();
  bool IsOpen() const;
  // The item buttons in menu order.
  std::vector<BuilderObjectUI*> Buttons() const;

  void Awake() override;

 private:
  Vector2 expandedButtonPosition_{0, 0};
};

}  // namespace nk
