// UI tweens: each captures its start value when its delay ends and writes through a Ref, so a
// tween whose component is gone does nothing.
#include "platform/ui/ui_tween.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace nk::UITween {

namespace {
// A tween of value V on component C: `get` reads it, `set` writes it.
template <class C, class V, class Get, class Set>
Tween& Make(C* c, const V& to, float time, Get get, Set set) {
  GameObject* go = c->gameObject();
  auto from = std::make_shared<V>();
  Ref<C> ref(c);
  return go->world()->tweens().Custom(
      go, time,
      [=] {
        if (C* p = ref.Get()) *from = get(p);
      },
      [=](float t) {
        if (C* p = ref.Get()) set(p, t == 1.0f ? to : *from + (to - *from) * t);
      });
}

Vector4 ToVec(const nk::Color& c) { return {c.r, c.g, c.b, c.a}; }
nk::Color FromVec(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

Tween& MoveAnchored(RectTransform* rt, Vector2 to, float time) {
  return Make(rt, to, time, [](RectTransform* r) { return r->anchoredPosition; },
              [](RectTransform* r, Vector2 v) { r->anchoredPosition = v; });
}

Tween& MoveAnchoredX(RectTransform* rt, float to, float time) {
  return Make(rt, to, time, [](RectTransform* r) { return r->anchoredPosition.x; },
              [](RectTransform* r, float v) { r->anchoredPosition.x = v; });
}

Tween& MoveAnchoredY(RectTransform* rt, float to, float time) {
  return Make(rt, to, time, [](RectTransform* r) { return r->anchoredPosition.y; },
              [](RectTransform* r, float v) { r->anchoredPosition.y = v; });
}

Tween& SizeDelta(RectTransform* rt, Vector2 to, float time) {
  return Make(rt, to, time, [](RectTransform* r) { return r->sizeDelta; },
              [](RectTransform* r, Vector2 v) { r->sizeDelta = v; });
}

Tween& Alpha(CanvasGroup* group, float to, float time) {
  return Make(group, to, time, [](CanvasGroup* g) { return g->alpha; }, [](CanvasGroup* g, float v) { g->alpha = v; });
}

Tween& Alpha(Graphic* graphic, float to, float time) {
  return Make(graphic, to, time, [](Graphic* g) { return g->color.a; }, [](Graphic* g, float v) { g->color.a = v; });
}

Tween& Color(Graphic* graphic, const nk::Color& to, float time) {
  return Make(graphic, ToVec(to), time, [](Graphic* g) { return ToVec(g->color); },
              [](Graphic* g, Vector4 v) { g->color = FromVec(v); });
}

Tween& Fill(Image* image, float to, float time) {
  return Make(image, to, time, [](Image* i) { return i->fillAmount; }, [](Image* i, float v) { i->SetFillAmount(v); });
}

}  // namespace nk::UITween
