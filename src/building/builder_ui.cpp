// The build menu's grid, opening, closing and collapsing.
#include "building/builder_ui.h"

#include "building/build_item_container.h"
#include "building/builder_object_ui.h"
#include "building/object_selector.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace nk {

void BuilderUI::Reflect(TypeBuilder<BuilderUI>& t) {
  t.Field("ButtonsParent", &BuilderUI::ButtonsParent);
  t.Field("objTemplate", &BuilderUI::objTemplate);
  t.Field("CollapseMenuButtonText", &BuilderUI::CollapseMenuButtonText);
  t.Default("collapseAfterSelect", &BuilderUI::collapseAfterSelect);
  t.Field("cv", &BuilderUI::cv);
  t.Default("anim", &BuilderUI::anim);
  t.Default("collapsiblePanel", &BuilderUI::collapsiblePanel);
  t.Default("menuRect", &BuilderUI::menuRect);
  t.Default("collapseButton", &BuilderUI::collapseButton);
  t.Default("collapsedButtonPosition", &BuilderUI::collapsedButtonPosition);
  t.Default("columns", &BuilderUI::columns);
  t.ReadOnly("isMenuCollapsed", [](const BuilderUI* u) { return u->isMenuCollapsed; });
  t.Method("CollapseMenu", &BuilderUI::CollapseMenu);
}

void BuilderUI::Awake() {
  // Hidden from the start, before any selector opens it.
  if (CanvasGroup* g = cv.Get()) {
    g->SetInteractable(false);
    g->SetBlocksRaycasts(false);
    g->SetAlpha(0);
  }
  if (!ButtonsParent) Log::Error("BuilderUI", "Missing ButtonsParent, please assign it!");
  if (!objTemplate) Log::Error("BuilderUI", "Missing objTemplate, please assign the item button template!");
  if (ButtonsParent) grid = ButtonsParent->gameObject()->GetComponent<GridLayoutGroup>();
  if (RectTransform* b = collapseButton.Get()) expandedButtonPosition_ = b->anchoredPosition;
  SetUpGrid();
}

void BuilderUI::SetUpGrid() {
  GridLayoutGroup* g = grid.Get();
  if (!g || columns <= 0) return;
  RectTransform* menu = menuRect ? menuRect.Get() : (ButtonsParent ? RectTransform::Of(ButtonsParent->gameObject()) : nullptr);
  float width = menu ? menu->sizeDelta.x : 0;
  // The spacing is counted once per column, the last one included.
  float cell = (width - g->spacing.x * static_cast<float>(columns) - g->padding.right - g->padding.left) /
               static_cast<float>(columns);
  if (cell <= 0) return;
  g->cellSize = Vector2(cell, cell);
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = columns;
}

bool BuilderUI::IsOpen() const { return cv && cv->blocksRaycasts; }

void BuilderUI::ToggleMenu() { ToggleMenu(!IsOpen()); }

void BuilderUI::ToggleMenu(bool val) {
  if (Animator* a = anim.Get()) a->SetBool("isOpen", val);
  if (CanvasGroup* g = cv.Get()) {
    g->SetInteractable(val);
    g->SetBlocksRaycasts(val);
    g->SetAlpha(val ? 1.0f : 0.0f);
  }
  SetIsCollapsed(false, !val);
}

void BuilderUI::SetIsCollapsed(bool val, bool callbackEventValue) {
  isMenuCollapsed = val;
  if (Animator* a = anim.Get()) a->SetBool("isCollapsed", val);
  if (Text* label = CollapseMenuButtonText.Get()) label->SetText(val ? ">>" : "<<");
  if (GameObject* panel = collapsiblePanel.Get()) panel->SetActive(!val);
  if (RectTransform* b = collapseButton.Get()) b->anchoredPosition = val ? collapsedButtonPosition : expandedButtonPosition_;
  if (ObjectSelector* s = selector.Get()) s->CastOnCollapseEvent(callbackEventValue);
}

void BuilderUI::CollapseMenu() { SetIsCollapsed(!isMenuCollapsed, !isMenuCollapsed); }

std::vector<BuilderObjectUI*> BuilderUI::Buttons() const {
  std::vector<BuilderObjectUI*> out;
  if (!ButtonsParent) return out;
  for (Transform* child : ButtonsParent->children())
    if (auto* b = child->gameObject()->GetComponent<BuilderObjectUI>()) out.push_back(b);
  return out;
}

void BuilderUI::Populatemenu(BuildItemContainer* container, ObjectSelector* s) {
  selector = s;
  if (!container || !ButtonsParent || !objTemplate) return;
  World& world = *gameObject()->world();
  BuilderObjectUI* first = nullptr;
  for (size_t i = 0; i < container->items.size(); ++i) {
    GameObject* copy = world.Instantiate(objTemplate.Get(), ButtonsParent.Get());
    if (!copy) continue;
    copy->transform()->SetLocalScale(Vector3(1, 1, 1));
    copy->transform()->SetLocalPosition(Vector3(0, 0, 0));
    auto* button = copy->GetComponent<BuilderObjectUI>();
    if (!button) continue;
    button->SetUp(container->items[i].Get());
    Ref<ObjectSelector> sel(s);
    Ref<BuilderObjectUI> me(button);
    button->AddButtonListner(
        [sel, me](int index) {
          if (sel) sel->UseItem(index);
          if (!me) return;
          BuilderUI* menu = me->gameObject()->GetComponentInParent<BuilderUI>();
          if (menu) menu->SetSelectedItem(me.Get(), true);
          else Log::Warning("BuilderUI", "Missing Builder UI to deselect old button");
        },
        static_cast<int>(i));
    if (!first) first = button;
  }
  if (first) SetSelectedItem(first, false);
}

void BuilderUI::SetSelectedItem(BuilderObjectUI* itemToHightlight, bool canCollapse) {
  if (BuilderObjectUI* old = selectedObject.Get()) old->Select(false);
  if (itemToHightlight) itemToHightlight->Select(true);
  selectedObject = itemToHightlight;
  if (collapseAfterSelect && canCollapse) CollapseMenu();
}

NK_REGISTER_COMPONENT(BuilderUI)

}  // namespace nk
