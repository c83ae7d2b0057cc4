// Draw-list geometry to window pixels.
#include "ui_screen_map.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace nk::desktop {

Vector2 ScreenQuad::min() const { return glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3])); }
Vector2 ScreenQuad::max() const { return glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3])); }

bool ScreenQuad::Contains(Vector2 q) const {
  // Same side of all four edges, whichever way the quad winds.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = p[i], b = p[(i + 1) % 4];
    float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    if (std::fabs(c) < 1e-4f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

UIScreenMap::UIScreenMap(float screenHeight, WorldToScreen worldToScreen)
    : height_(screenHeight), worldToScreen_(std::move(worldToScreen)) {}

bool UIScreenMap::Place(const UICanvasDraw& canvas, Vector2 point, Vector2& window) const {
  if (!PlaceUnshrunk(canvas, point, window)) return false;
  if (auto it = shrink_.find(canvas.canvas); it != shrink_.end())
    window = it->second.about + (window - it->second.about) * it->second.factor;
  return true;
}

void UIScreenMap::LimitWorldLabels(const std::vector<UICanvasDraw>& canvases, float maxTextPixels) {
  shrink_.clear();
  if (!(maxTextPixels > 0) || !worldToScreen_) return;
  for (const UICanvasDraw& cd : canvases) {
    if (cd.overlay || !cd.canvas || cd.canvas->receivesPointer) continue;
    float largest = 0;
    for (const UIDrawItem& item : cd.items) {
      if (item.kind != UIDrawKind::Text) continue;
      ScreenQuad q;
      if (!Map(cd, item, q)) continue;
      largest = std::max(largest, item.fontSize * TextScale(cd, item, q));
    }
    if (largest <= maxTextPixels) continue;
    Vector2 at;
    if (!worldToScreen_(cd.canvas->transform()->position(), at)) continue;
    shrink_[cd.canvas] = {ToWindow(at), maxTextPixels / largest};
  }
}

bool UIScreenMap::PlaceUnshrunk(const UICanvasDraw& canvas, Vector2 point, Vector2& window) const {
  if (canvas.overlay) {
    window = ToWindow(point);
    return true;
  }
  if (!worldToScreen_) return false;
  Vector3 world = Vector3(canvas.canvasToWorld * Vector4(point, 0, 1));
  Vector2 screen;
  if (!worldToScreen_(world, screen)) return false;
  window = ToWindow(screen);
  return true;
}

bool UIScreenMap::Map(const UICanvasDraw& canvas, const UIDrawItem& item, ScreenQuad& out) const {
  // Draw-list corners run lower-left, upper-left, upper-right, lower-right.
  const int order[4] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i)
    if (!Place(canvas, item.corners[order[i]], out.p[i])) return false;
  return true;
}

bool UIScreenMap::Clip(const UICanvasDraw& canvas, const UIDrawItem& item, Vector2& mn, Vector2& mx) const {
  if (!item.clipped) return false;
  const Rect& c = item.clip;
  Vector2 corners[4] = {c.min(), {c.x, c.yMax()}, c.max(), {c.xMax(), c.y}};
  mn = Vector2(INFINITY);
  mx = Vector2(-INFINITY);
  for (const Vector2& k : corners) {
    Vector2 w;
    if (!Place(canvas, k, w)) {
      mn = mx = Vector2(0);  // nothing of a clip that cannot be placed shows
      return true;
    }
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return true;
}

float UIScreenMap::TextScale(const UICanvasDraw& canvas, const UIDrawItem& item, const ScreenQuad& quad) const {
  if (canvas.overlay) return 1.0f;
  // Projected height of the item's left edge over its height in canvas units.
  float units = glm::length(item.corners[1] - item.corners[0]);
  float pixels = glm::length(quad.p[0] - quad.p[3]);
  return units > 0 ? pixels / units : 0.0f;
}

Vector2 AlignLine(const Vector2& boxMin, const Vector2& boxMax, TextAnchor alignment, float lineWidth, int lineIndex,
                  int lines, float lineHeight) {
  Vector2 f = AnchorFraction(alignment);  // x from the left, y from the bottom
  float blockHeight = lineHeight * static_cast<float>(lines);
  float x = boxMin.x + (boxMax.x - boxMin.x - lineWidth) * f.x;
  // y down on the window: an upper anchor starts at the top (f.y = 1).
  float top = boxMin.y + (boxMax.y - boxMin.y - blockHeight) * (1.0f - f.y);
  return {x, top + lineHeight * static_cast<float>(lineIndex)};
}

}  // namespace nk::desktop
