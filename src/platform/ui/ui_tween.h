// Tweens for UI elements on top of the world's tween manager: anchored position, size,
// canvas-group alpha, graphic colour and alpha, image fill. Each returns the Tween, so
// delay, ease, unscaled time and completion chain on it, and each belongs to the element's
// object, so TweenManager::Cancel(object) stops it.
//   UITween::Alpha(group, 0, 0.3f).SetEase(Ease::OutSine).SetOnComplete([=] { panel->SetActive(false); });
#pragma once
#include "platform/core/tween.h"
#include "platform/math/math.h"

namespace nk {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace UITween {
// From the value at the end of the delay to `to`; exactly `to` at the end.
Tween& MoveAnchored(RectTransform* rt, Vector2 to, float time);
Tween& MoveAnchoredX(RectTransform* rt, float to, float time);
Tween& MoveAnchoredY(RectTransform* rt, float to, float time);
Tween& SizeDelta(RectTransform* rt, Vector2 to, float time);
Tween& Alpha(CanvasGroup* group, float to, float time);
// The alpha of an image's or text's own colour.
Tween& Alpha(Graphic* graphic, float to, float time);
Tween& Color(Graphic* graphic, const nk::Color& to, float time);
Tween& Fill(Image* image, float to, float time);
}  // namespace UITween

}  // namespace nk
