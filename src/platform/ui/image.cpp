// Image fill and aspect helpers.
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace nk {

void Image::SetFillAmount(float v) { fillAmount = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

Rect Image::FilledRect(const Rect& r) const {
  if (type != ImageType::Filled) return r;
  float f = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    return {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    return {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
  }
  return r;
}

Rect Image::AspectFit(const Rect& r, Vector2 spriteSize) {
  if (!(spriteSize.x > 0 && spriteSize.y > 0) || !(r.width > 0 && r.height > 0)) return r;
  float aspect = spriteSize.x / spriteSize.y;
  float w = r.width, h = r.width / aspect;
  if (h > r.height) {
    h = r.height;
    w = h * aspect;
  }
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

NK_REGISTER_COMPONENT(Image)

}  // namespace nk
