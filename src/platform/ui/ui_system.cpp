// The UI system: canvas and selectable lists, UI scale, and the end-of-frame layout pass.
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace nk {

UISystem* UISystem::Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<UISystem>() : nullptr;
}

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.Get() == item) return;
  list.emplace_back(item);
}
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (auto& r : list)
    if (T* t = r.Get(); t && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}
}  // namespace

void UISystem::AddCanvas(Canvas* c) { AddOnce(canvases_, c); }
void UISystem::RemoveCanvas(Canvas* c) { RemoveItem(canvases_, c); }
std::vector<Canvas*> UISystem::canvases() const { return Live(canvases_); }
void UISystem::AddSelectable(Selectable* s) { AddOnce(selectables_, s); }
void UISystem::RemoveSelectable(Selectable* s) { RemoveItem(selectables_, s); }
std::vector<Selectable*> UISystem::selectables() const { return Live(selectables_); }

void UISystem::SetUIScale(float scale) {
  if (std::isnan(scale)) return;
  uiScale_ = std::clamp(scale, MIN_UI_SCALE, MAX_UI_SCALE);
}

void UISystem::UpdateLayouts() {
  for (Canvas* c : canvases())
    if (c->isRootCanvas()) LayoutRebuilder::Rebuild(c->GetComponent<RectTransform>());
}

void UISystem::UpdateCanvases() {
  UpdateLayouts();
  for (Selectable* s : selectables()) s->UpdateVisuals();
}

void UISystem::AfterLateUpdate(float) { UpdateCanvases(); }

}  // namespace nk
