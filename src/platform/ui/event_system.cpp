// Pointer routing: raycasts, hover enter/exit, press, click, drag and drop, scroll.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/ui_tree.h"

namespace nk {

EventSystem::EventSystem(World& w) : world_(w), pointerTree_(std::make_unique<UITree>()) {}
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w ? w->FindService<EventSystem>() : nullptr;
}

int EventSystem::AddRaycaster(Raycaster fn) {
  int id = nextRaycaster_++;
  raycasters_.emplace_back(id, std::move(fn));
  return id;
}

void EventSystem::RemoveRaycaster(int id) {
  std::erase_if(raycasters_, [&](const auto& r) { return r.first == id; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 position) {
  pointerTree_->Rebuild(world_);
  std::vector<RaycastResult> hits = pointerTree_->Raycast(position);
  if (!raycasters_.empty()) {
    auto list = raycasters_;  // a raycaster may remove itself
    for (auto& [id, fn] : list)
      if (fn) fn(position, hits);
    std::erase_if(hits, [](const RaycastResult& r) { return !IsAlive(r.gameObject); });
    std::stable_sort(hits.begin(), hits.end(), RaycastIsAbove);
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 position) {
  auto hits = RaycastAll(position);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

PointerEventData EventSystem::MakeData(PointerButton b, Vector2 delta) {
  const ButtonState& s = state(b);
  PointerEventData d;
  d.eventSystem = this;
  d.button = b;
  d.position = position_;
  d.delta = delta;
  d.pressPosition = s.pressPosition;
  d.pointerEnter = pointerEnter_.Get();
  d.pointerPress = s.press.Get();
  d.rawPointerPress = s.rawPress.Get();
  d.lastPress = s.lastPress.Get();
  d.pointerDrag = s.drag.Get();
  d.pointerCurrentRaycast = current_;
  d.pointerCurrentRaycast.gameObject = currentHit_.Get();
  d.pointerCurrentRaycast.canvas = currentCanvas_.Get();
  d.pointerPressRaycast = s.pressRaycast;
  d.pointerPressRaycast.gameObject = s.rawPress.Get();
  d.pointerPressRaycast.canvas = s.pressCanvas.Get();
  for (auto& h : hovered_)
    if (GameObject* g = h.Get()) d.hovered.push_back(g);
  d.eligibleForClick = s.eligibleForClick;
  d.dragging = s.dragging;
  d.useDragThreshold = s.useDragThreshold;
  d.clickCount = s.clickCount;
  d.clickTime = s.clickTime;
  return d;
}

void EventSystem::UpdateHover(GameObject* target) {
  // The objects the pointer is inside now: the target and its parents. Kept as Refs: an exit
  // handler may destroy any of them.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  auto inChain = [&](const GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& c) { return c.Get() == g; });
  };
  auto wasHovered = [&](const GameObject* g) {
    return std::any_of(hovered_.begin(), hovered_.end(), [&](const Ref<GameObject>& h) { return h.Get() == g; });
  };

  // Exits first, innermost first; then enters, innermost first, for objects newly inside.
  PointerEventData d = MakeData(PointerButton::Left, {0, 0});
  auto old = hovered_;
  for (auto& h : old)
    if (GameObject* g = h.Get(); g && !inChain(g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
  std::vector<Ref<GameObject>> entering;
  for (auto& c : chain)
    if (GameObject* g = c.Get(); g && !wasHovered(g)) entering.push_back(c);
  hovered_.clear();
  for (auto& c : chain)
    if (c) hovered_.push_back(c);
  pointerEnter_ = chain.empty() ? nullptr : chain.front().Get();
  d = MakeData(PointerButton::Left, {0, 0});
  for (auto& c : entering)
    if (GameObject* g = c.Get()) ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Refresh(Vector2 delta, bool withDrag) {
  auto hits = RaycastAll(position_);
  current_ = hits.empty() ? RaycastResult{} : hits.front();
  currentHit_ = current_.gameObject;
  currentCanvas_ = current_.canvas;
  GameObject* over = current_.gameObject;
  if (over != pointerEnter_.Get() || (!over && !hovered_.empty())) UpdateHover(over);
  if (!withDrag) return;
  for (int b = 0; b < POINTER_BUTTON_COUNT; ++b)
    if (buttons_[b].down) ProcessDrag(static_cast<PointerButton>(b), delta);
}

void EventSystem::ProcessDrag(PointerButton b, Vector2 delta) {
  ButtonState& s = state(b);
  GameObject* drag = s.drag.Get();
  if (!drag || (delta.x == 0 && delta.y == 0)) return;
  if (!s.dragging) {
    Vector2 moved = position_ - s.pressPosition;
    if (s.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
    PointerEventData d = MakeData(b, delta);
    ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
    s.dragging = true;
  }
  // Dragging something other than what took the press cancels the press: a drag through a
  // list does not click the entry it started on.
  if (GameObject* press = s.press.Get(); press && press != drag) {
    PointerEventData d = MakeData(b, delta);
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    s.eligibleForClick = false;
    s.press = nullptr;
    s.rawPress = nullptr;
  }
  if (GameObject* dragNow = s.drag.Get()) {
    PointerEventData d = MakeData(b, delta);
    ExecuteEvents::Execute<IDragHandler>(dragNow, d, &IDragHandler::OnDrag);
  }
}

void EventSystem::InputPhase(float) {
  if (hasPointer_) Refresh({0, 0}, false);
}

void EventSystem::PointerMove(Vector2 position) {
  Vector2 delta = hasPointer_ ? position - position_ : Vector2(0, 0);
  // The mouse taken up again: the focus frame of pad navigation goes.
  if (!hasPointer_ || glm::length(delta) > 1.0f) focusVisible_ = false;
  position_ = position;
  hasPointer_ = true;
  Refresh(delta, true);
}

void EventSystem::PointerLeave() {
  hasPointer_ = false;
  current_ = {};
  currentHit_ = nullptr;
  currentCanvas_ = nullptr;
  if (!hovered_.empty() || pointerEnter_) UpdateHover(nullptr);
}

void EventSystem::PointerDown(PointerButton b) {
  ButtonState& s = state(b);
  if (s.down) return;  // a second down without an up (a lost release) is the same press
  hasPointer_ = true;
  focusVisible_ = false;
  Refresh({0, 0}, false);
  GameObject* over = current_.gameObject;
  s = ButtonState{.lastPress = s.lastPress, .clickCount = s.clickCount, .clickTime = s.clickTime};
  s.down = true;
  s.pressPosition = position_;
  s.pressRaycast = current_;
  s.pressCanvas = current_.canvas;
  s.eligibleForClick = true;
  s.rawPress = over;

  // Pressing outside the selection's control clears the selection.
  if (b == PointerButton::Left && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != currentSelectedGameObject())
    SetSelectedGameObject(nullptr);

  // Handlers may have destroyed things: objects are read back through their Refs after each.
  over = currentHit_.Get();
  PointerEventData d = MakeData(b, {0, 0});
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
  over = currentHit_.Get();
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  double now = world_.time().unscaledTime;
  s.clickCount = (pressed && pressed == s.lastPress.Get() && now - s.clickTime < 0.3) ? s.clickCount + 1 : 1;
  s.clickTime = now;
  s.press = pressed;
  s.drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = s.drag.Get()) {
    PointerEventData pd = MakeData(b, {0, 0});
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, pd, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    s.useDragThreshold = pd.useDragThreshold;
  }
}

void EventSystem::PointerDrag(Vector2 from, Vector2 to, int steps) {
  PointerMove(from);
  PointerDown();
  for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  PointerUp();
}

void EventSystem::PointerUp(PointerButton b) {
  ButtonState& s = state(b);
  if (!s.down) return;  // the press began somewhere the UI did not see
  Refresh({0, 0}, false);
  PointerEventData d = MakeData(b, {0, 0});
  if (GameObject* press = s.press.Get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
  // Read after the up handler, which may have destroyed what was under the pointer.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentHit_.Get());
  GameObject* press = s.press.Get();
  if (press && press == clickHandler && s.eligibleForClick) {
    PointerEventData cd = MakeData(b, {0, 0});
    ExecuteEvents::Execute<IPointerClickHandler>(press, cd, &IPointerClickHandler::OnPointerClick);
  } else if (s.drag && s.dragging) {
    PointerEventData dd = MakeData(b, {0, 0});
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentHit_.Get(), dd, &IDropHandler::OnDrop);
  }
  if (s.drag && s.dragging) {
    PointerEventData ed = MakeData(b, {0, 0});
    ExecuteEvents::Execute<IEndDragHandler>(s.drag.Get(), ed, &IEndDragHandler::OnEndDrag);
  }
  s.lastPress = s.press;
  s.press = nullptr;
  s.rawPress = nullptr;
  s.drag = nullptr;
  s.eligibleForClick = false;
  s.dragging = false;
  s.down = false;
  // Handlers may have moved or hidden things under the pointer.
  Refresh({0, 0}, false);
}

void EventSystem::Scroll(Vector2 delta) {
  if (!hasPointer_) return;
  Refresh({0, 0}, false);
  PointerEventData d = MakeData(PointerButton::Left, {0, 0});
  d.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current_.gameObject, d, &IScrollHandler::OnScroll);
}

void EventSystem::Click(Vector2 position, PointerButton button) {
  PointerMove(position);
  PointerDown(button);
  PointerUp(button);
}

bool EventSystem::Click(GameObject* target, PointerButton button) {
  if (!IsAlive(target)) return false;
  UITree tree = UITree::Build(world_);
  const UIBatch* batch = nullptr;
  const UINode* node = tree.Find(target, &batch);
  if (!node) return false;
  Rect r = tree.ScreenBounds(*batch, *node);
  if (node->clipped && batch->overlay) r = r.Intersect(node->clip.Scaled(batch->pixelScale));
  if (!(r.width > 0 && r.height > 0)) return false;
  PointerMove(r.center());
  GameObject* top = currentHit_.Get();
  bool reached = top && (top == target || top->transform()->IsChildOf(target->transform()));
  PointerDown(button);
  PointerUp(button);
  return reached;
}

}  // namespace nk
