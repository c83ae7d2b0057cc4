// Selectable state, tint, selection and automatic navigation.
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace nk {

void Navigation::Reflect(TypeBuilder<Navigation>& t) {
  t.Default("mode", &Navigation::mode);
  t.Default("selectOnUp", &Navigation::selectOnUp);
  t.Default("selectOnDown", &Navigation::selectOnDown);
  t.Default("selectOnLeft", &Navigation::selectOnLeft);
  t.Default("selectOnRight", &Navigation::selectOnRight);
}

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
  t.Default("normalColor", &ColorBlock::normalColor);
  t.Default("highlightedColor", &ColorBlock::highlightedColor);
  t.Default("pressedColor", &ColorBlock::pressedColor);
  t.Default("selectedColor", &ColorBlock::selectedColor);
  t.Default("disabledColor", &ColorBlock::disabledColor);
  t.Default("colorMultiplier", &ColorBlock::colorMultiplier);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::SetInteractable(bool v) {
  interactable = v;
  UpdateVisuals();
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (auto* es = gameObject()->world()->FindService<EventSystem>()) es->SetSelectedGameObject(gameObject());
}

void Selectable::UpdateVisuals() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition != SelectableTransition::ColorTint) {
    g->SetTint(Color::White());
    return;
  }
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    default: break;
  }
  float m = colors.colorMultiplier;
  g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

bool Selectable::NavigatesToward(MoveDirection dir) const {
  switch (navigation.mode) {
    case NavigationMode::None: return false;
    case NavigationMode::Horizontal: return dir == MoveDirection::Left || dir == MoveDirection::Right;
    case NavigationMode::Vertical: return dir == MoveDirection::Up || dir == MoveDirection::Down;
    default: return dir != MoveDirection::None;
  }
}

float Selectable::NeighbourScore(const Rect& from, Vector2 dir, const Rect& candidate) {
  float len = std::max(std::fabs(dir.x), std::fabs(dir.y));
  if (len <= 0) return 0;
  Vector2 edge = from.center() + from.size() * (dir / len) * 0.5f;
  Vector2 v = candidate.center() - edge;
  float dot = glm::dot(glm::normalize(dir), v);
  if (dot <= 0) return 0;
  // Near and straight ahead wins: the score falls with distance and with the angle.
  return dot / glm::dot(v, v);
}

int Selectable::BestNeighbour(const Rect& from, Vector2 dir, const std::vector<Rect>& candidates) {
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    float score = NeighbourScore(from, dir, candidates[i]);
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Selectable* Selectable::FindNeighbour(MoveDirection dir) const {
  if (!NavigatesToward(dir)) return nullptr;
  if (navigation.mode == NavigationMode::Explicit) {
    switch (dir) {
      case MoveDirection::Left: return navigation.selectOnLeft.Get();
      case MoveDirection::Right: return navigation.selectOnRight.Get();
      case MoveDirection::Up: return navigation.selectOnUp.Get();
      case MoveDirection::Down: return navigation.selectOnDown.Get();
      default: return nullptr;
    }
  }
  const RectTransform* rt = GetComponent<RectTransform>();
  UISystem* ui = gameObject()->world()->FindService<UISystem>();
  if (!rt || !ui) return nullptr;
  std::vector<Selectable*> list;
  std::vector<Rect> rects;
  for (Selectable* s : ui->selectables()) {
    if (s == this || !s->IsInteractable() || s->navigation.mode == NavigationMode::None) continue;
    const RectTransform* srt = s->GetComponent<RectTransform>();
    if (!srt) continue;
    list.push_back(s);
    rects.push_back(srt->screenRect());
  }
  int i = BestNeighbour(rt->screenRect(), DirectionVector(dir), rects);
  return i < 0 ? nullptr : list[i];
}

Selectable* Selectable::FindSelectableOnLeft() const { return FindNeighbour(MoveDirection::Left); }
Selectable* Selectable::FindSelectableOnRight() const { return FindNeighbour(MoveDirection::Right); }
Selectable* Selectable::FindSelectableOnUp() const { return FindNeighbour(MoveDirection::Up); }
Selectable* Selectable::FindSelectableOnDown() const { return FindNeighbour(MoveDirection::Down); }

void Selectable::Awake() {
  RectTransform::Of(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  gameObject()->world()->Service<UISystem>().AddSelectable(this);
  UpdateVisuals();
}

void Selectable::OnDisable() {
  gameObject()->world()->Service<UISystem>().RemoveSelectable(this);
  // A control that comes back starts plain, not stuck pressed or highlighted.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisuals();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable() && navigation.mode != NavigationMode::None && e.eventSystem)
    e.eventSystem->SetSelectedGameObject(gameObject());
  pointerDown_ = true;
  UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  UpdateVisuals();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  UpdateVisuals();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  UpdateVisuals();
}

void Selectable::OnMove(AxisEventData& e) {
  if (e.eventSystem) e.eventSystem->MoveSelection(this, e.moveDir);
}

}  // namespace nk
