// Selection and navigation: select/deselect, moving to a neighbour, submit and cancel.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace nk {

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Log::Warning("ui", "selection changed again while it was changing; ignored");
    return;
  }
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData d;
  d.eventSystem = this;
  if (GameObject* old = selected_.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, d, &IDeselectHandler::OnDeselect);
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, d, &ISelectHandler::OnSelect);
  selecting_ = false;
}

bool EventSystem::Reachable(Selectable* s, const UITree& tree) const {
  const UIBatch* batch = nullptr;
  const UINode* node = tree.Find(s->gameObject(), &batch);
  if (!node) return false;
  Rect r = tree.ScreenBounds(*batch, *node);
  if (!(r.width > 0 && r.height > 0)) return false;
  Vector2 c = r.center();
  // Scrolled out of its view: reachable, the view scrolls to it once selected.
  if (node->clipped && batch->overlay) {
    Rect clip = Rect::MinMax(node->clip.min() * batch->pixelScale, node->clip.max() * batch->pixelScale);
    if (!clip.Contains(c)) return s->GetComponentInParent<ScrollRect>() != nullptr;
  }
  // Covered by something else (a pop-up, a panel on top): the pointer could not press it, so
  // navigation does not go there either. A few points inside it are tried, so a control that
  // is only partly overlapped stays reachable.
  const Vector2 probes[] = {c, {r.x + r.width * 0.25f, c.y}, {r.x + r.width * 0.75f, c.y},
                            {c.x, r.y + r.height * 0.25f}, {c.x, r.y + r.height * 0.75f}};
  for (Vector2 p : probes) {
    auto hits = tree.Raycast(p);
    if (hits.empty() || hits.front().gameObject->transform()->IsChildOf(s->transform())) return true;
  }
  return false;
}

bool EventSystem::Usable(Selectable* s, const UITree& tree) const {
  return s && s->isActiveAndEnabled() && s->IsInteractable() && s->navigation.mode != NavigationMode::None &&
         Reachable(s, tree);
}

Selectable* EventSystem::InitialSelection(const UITree& tree) const {
  if (GameObject* first = firstSelectedGameObject.Get())
    if (auto* s = first->GetComponent<Selectable>(); Usable(s, tree)) return s;
  // The top-left control of the topmost canvas that has one.
  UISystem* ui = world_.FindService<UISystem>();
  if (!ui) return nullptr;
  Selectable* best = nullptr;
  int bestOrder = -1;
  Rect bestRect;
  for (Selectable* s : ui->selectables()) {
    if (!Usable(s, tree)) continue;
    const UIBatch* batch = nullptr;
    const UINode* node = tree.Find(s->gameObject(), &batch);
    Rect r = tree.ScreenBounds(*batch, *node);
    bool better = batch->order > bestOrder ||
                  (batch->order == bestOrder && (r.yMax() > bestRect.yMax() + 0.5f ||
                                                 (r.yMax() > bestRect.yMax() - 0.5f && r.x < bestRect.x)));
    if (!best || better) {
      best = s;
      bestOrder = batch->order;
      bestRect = r;
    }
  }
  return best;
}

void EventSystem::RevealInScrollViews(GameObject* go) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    if (auto* sr = t->gameObject()->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) sr->EnsureVisible(rt);
}

void EventSystem::MoveSelection(Selectable* from, MoveDirection dir) {
  if (!from || !from->NavigatesToward(dir)) return;
  UITree local;
  if (!navTree_) local = UITree::Build(world_);
  const UITree& tree = navTree_ ? *navTree_ : local;
  Selectable* next = nullptr;
  if (from->navigation.mode == NavigationMode::Explicit) {
    next = from->FindNeighbour(dir);
    if (!Usable(next, tree)) next = nullptr;
  } else if (UISystem* ui = world_.FindService<UISystem>()) {
    const UIBatch* fromBatch = nullptr;
    const UINode* fromNode = tree.Find(from->gameObject(), &fromBatch);
    if (!fromNode) return;
    std::vector<Selectable*> list;
    std::vector<Rect> rects;
    for (Selectable* s : ui->selectables()) {
      if (s == from || !Usable(s, tree)) continue;
      const UIBatch* b = nullptr;
      const UINode* n = tree.Find(s->gameObject(), &b);
      list.push_back(s);
      rects.push_back(tree.ScreenBounds(*b, *n));
    }
    int i = Selectable::BestNeighbour(tree.ScreenBounds(*fromBatch, *fromNode), DirectionVector(dir), rects);
    if (i >= 0) next = list[i];
  }
  if (!next) return;
  SetSelectedGameObject(next->gameObject());
  RevealInScrollViews(next->gameObject());
}

bool EventSystem::Navigate(MoveDirection direction) {
  if (direction == MoveDirection::None) return false;
  UITree tree = UITree::Build(world_);
  GameObject* sel = selected_.Get();
  auto* s = sel ? sel->GetComponent<Selectable>() : nullptr;
  if (!Usable(s, tree)) {
    Selectable* first = InitialSelection(tree);
    if (!first) return false;
    SetSelectedGameObject(first->gameObject());
    RevealInScrollViews(first->gameObject());
    return true;
  }
  AxisEventData e;
  e.eventSystem = this;
  e.moveDir = direction;
  e.moveVector = DirectionVector(direction);
  GameObject* before = selected_.Get();
  navTree_ = &tree;
  ExecuteEvents::Execute<IMoveHandler>(sel, e, &IMoveHandler::OnMove);
  navTree_ = nullptr;
  return e.used || selected_.Get() != before;
}

bool EventSystem::Submit() {
  GameObject* sel = selected_.Get();
  if (!sel || !sel->activeInHierarchy()) return false;
  BaseEventData d;
  d.eventSystem = this;
  return ExecuteEvents::Execute<ISubmitHandler>(sel, d, &ISubmitHandler::OnSubmit);
}

bool EventSystem::Cancel() {
  GameObject* sel = selected_.Get();
  BaseEventData d;
  d.eventSystem = this;
  bool handled = sel && sel->activeInHierarchy() && ExecuteEvents::Execute<ICancelHandler>(sel, d, &ICancelHandler::OnCancel);
  if (!handled) onCancel.Invoke();
  return handled;
}

}  // namespace nk
