// Selection and navigation: select/deselect, moving to a neighbour, submit and cancel.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/cancel_button.h"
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
  if (node->clipped && batch->overlay && !node->clip.Scaled(batch->pixelScale).Contains(c))
    return s->GetComponentInParent<ScrollRect>() != nullptr;
  // Covered by something else (a pop-up, a panel on top): the pointer could not press it, so
  // navigation does not go there either. A few points inside it are tried, so a control that
  // is only partly overlapped stays reachable.
  const Vector2 probes[] = {c, {r.x + r.width * 0.25f, c.y}, {r.x + r.width * 0.75f, c.y},
                            {c.x, r.y + r.height * 0.25f}, {c.x, r.y + r.height * 0.75f}};
  for (Vector2 p : probes) {
    RaycastResult top = tree.RaycastTop(p);
    if (!top.isValid() || top.gameObject->transform()->IsChildOf(s->transform())) return true;
  }
  return false;
}

namespace {
// The cheap part of being usable: the node's canvas groups stand in for the walk up.
bool Navigable(Selectable* s, const UINode* node) {
  return s && node && s->isActiveAndEnabled() && s->interactable && node->interactable &&
         s->navigation.mode != NavigationMode::None;
}
}  // namespace

bool EventSystem::Usable(Selectable* s, const UITree& tree) const {
  return s && Navigable(s, tree.Find(s->gameObject())) && Reachable(s, tree);
}

namespace {
struct Candidate {
  Selectable* s;
  Rect rect;
  int order;
  float score;
};
}  // namespace

Selectable* EventSystem::InitialSelection(const UITree& tree) const {
  if (GameObject* first = firstSelectedGameObject.Get())
    if (auto* s = first->GetComponent<Selectable>(); Usable(s, tree)) return s;
  // The top-left control of the topmost canvas that has one.
  UISystem* ui = world_.FindService<UISystem>();
  if (!ui) return nullptr;
  std::vector<Candidate> list;
  for (Selectable* s : ui->selectables()) {
    const UIBatch* batch = nullptr;
    const UINode* node = tree.Find(s->gameObject(), &batch);
    if (Navigable(s, node)) list.push_back({s, tree.ScreenBounds(*batch, *node), batch->order, 0});
  }
  std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
    if (a.order != b.order) return a.order > b.order;
    if (std::fabs(a.rect.yMax() - b.rect.yMax()) > 0.5f) return a.rect.yMax() > b.rect.yMax();
    return a.rect.x < b.rect.x;
  });
  // Only the first few that pass the cheap tests get the raycasts.
  for (const Candidate& c : list)
    if (Reachable(c.s, tree)) return c.s;
  return nullptr;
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
    Rect fromRect = tree.ScreenBounds(*fromBatch, *fromNode);
    std::vector<Candidate> list;
    for (Selectable* s : ui->selectables()) {
      if (s == from) continue;
      const UIBatch* b = nullptr;
      const UINode* n = tree.Find(s->gameObject(), &b);
      if (!Navigable(s, n)) continue;
      Rect r = tree.ScreenBounds(*b, *n);
      float score = Selectable::NeighbourScore(fromRect, DirectionVector(dir), r);
      if (score > 0) list.push_back({s, r, b->order, score});
    }
    // Best first; the raycasts of the reach test run only until one passes.
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    for (const Candidate& c : list)
      if (Reachable(c.s, tree)) {
        next = c.s;
        break;
      }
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
    focusVisible_ = true;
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
  // A press of the pad shows where the focus is, even when it could not move further.
  focusVisible_ = true;
  return e.used || selected_.Get() != before;
}

bool EventSystem::Submit() {
  GameObject* sel = selected_.Get();
  if (!sel || !sel->activeInHierarchy()) return false;
  // A control that a menu has since covered (the pause menu over the shop) cannot be pressed
  // from beneath it, by the pad any more than by the pointer.
  if (auto* s = sel->GetComponent<Selectable>()) {
    UITree tree = UITree::Build(world_);
    if (!Usable(s, tree)) return false;
  }
  BaseEventData d;
  d.eventSystem = this;
  return ExecuteEvents::Execute<ISubmitHandler>(sel, d, &ISubmitHandler::OnSubmit);
}

bool EventSystem::Cancel() {
  GameObject* sel = selected_.Get();
  BaseEventData d;
  d.eventSystem = this;
  bool handled = sel && sel->activeInHierarchy() && ExecuteEvents::Execute<ICancelHandler>(sel, d, &ICancelHandler::OnCancel);
  if (!handled) handled = PressCancelButton();
  if (!handled) onCancel.Invoke();
  return handled;
}

bool EventSystem::PressCancelButton() {
  UISystem* ui = world_.FindService<UISystem>();
  if (!ui) return false;
  UITree tree = UITree::Build(world_);
  Selectable* best = nullptr;
  int bestOrder = 0;
  for (Selectable* s : ui->selectables()) {
    if (!s->GetComponent<CancelButton>()) continue;
    const UIBatch* batch = nullptr;
    const UINode* node = tree.Find(s->gameObject(), &batch);
    // The topmost screen's way back; covered ones (a screen beneath a menu) are not reachable.
    if (!node || !s->isActiveAndEnabled() || !s->interactable || !node->interactable || !Reachable(s, tree)) continue;
    if (!best || batch->order >= bestOrder) {
      best = s;
      bestOrder = batch->order;
    }
  }
  if (!best) return false;
  BaseEventData d;
  d.eventSystem = this;
  return ExecuteEvents::Execute<ISubmitHandler>(best->gameObject(), d, &ISubmitHandler::OnSubmit);
}

}  // namespace nk
