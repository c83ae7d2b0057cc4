// UI draw list to ImGui primitives.
#include "ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "font_raster.h"
#include "gl_resources.h"
#include "platform/core/asset.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace nk::desktop {

namespace {
constexpr float SMALL_FONT = 20.0f, LARGE_FONT = 48.0f;

ImU32 ToImColor(const Color& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}
ImVec2 Im(Vector2 v) { return {v.x, v.y}; }

// A point on the quad at fractions (u from the left, v from the bottom) of its sides.
Vector2 OnQuad(const ScreenQuad& q, float u, float v) {
  Vector2 top = q.p[0] + (q.p[1] - q.p[0]) * u, bottom = q.p[3] + (q.p[2] - q.p[3]) * u;
  return bottom + (top - bottom) * v;
}
}  // namespace

void UIPainter::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  for (int bold = 0; bold < 2; ++bold) {
    std::filesystem::path file = FindFontFile(bold == 1);
    if (file.empty()) continue;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0};
    for (int large = 0; large < 2; ++large)
      fonts_[bold][large] = io.Fonts->AddFontFromFileTTF(file.string().c_str(), large ? LARGE_FONT : SMALL_FONT, &cfg, ranges);
  }
}

ImFont* UIPainter::FontFor(bool bold, float pixels) const {
  ImFont* f = fonts_[bold ? 1 : 0][pixels > SMALL_FONT * 1.3f ? 1 : 0];
  if (!f) f = fonts_[bold ? 0 : 1][pixels > SMALL_FONT * 1.3f ? 1 : 0];
  return f ? f : ImGui::GetFont();
}

bool UIPainter::DrawnQuad(uint64_t objectId, ScreenQuad& out) const {
  auto it = drawn_.find(objectId);
  if (it == drawn_.end()) return false;
  out = it->second;
  return true;
}

void UIPainter::DrawImage(ImDrawList* list, const AssetDatabase* assets, const UIDrawItem& item, const ScreenQuad& quad,
                          GlResources& res) {
  ImU32 col = ToImColor(item.color);
  GLuint tex = 0;
  float texAspect = 0;
  if (assets && !item.sprite.empty()) {
    if (const Texture* t = assets->FindAs<Texture>(item.sprite)) {
      tex = res.TextureFor(*t);
      texAspect = t->aspect();
    } else if (missingSprites_.insert(item.sprite).second) {
      // Drawn as its plain colour; said once, or the log would fill at the frame rate.
      Log::Warning("ui", "no texture named '" + item.sprite + "' for an image's sprite; drawn in its colour");
    }
  }
  ScreenQuad q = quad;
  if (item.preserveAspect && texAspect > 0) {
    // Fit inside the quad along its own sides.
    float w = glm::length(q.p[1] - q.p[0]), h = glm::length(q.p[0] - q.p[3]);
    Rect fit = Image::AspectFit(Rect(0, 0, w, h), Vector2(texAspect, 1));
    float u0 = w > 0 ? fit.x / w : 0, u1 = w > 0 ? fit.xMax() / w : 1, v0 = h > 0 ? fit.y / h : 0, v1 = h > 0 ? fit.yMax() / h : 1;
    q = {{OnQuad(quad, u0, v1), OnQuad(quad, u1, v1), OnQuad(quad, u1, v0), OnQuad(quad, u0, v0)}};
  }
  auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex ? tex : res.White()));
  // The part shown, as fractions of the quad: filled images show less of themselves.
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  bool radial = false;
  if (item.imageType == ImageType::Filled) {
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fillMethod == FillMethod::Horizontal) (item.fillOrigin == 1 ? u0 : u1) = item.fillOrigin == 1 ? 1 - f : f;
    else if (item.fillMethod == FillMethod::Vertical) (item.fillOrigin == 1 ? v0 : v1) = item.fillOrigin == 1 ? 1 - f : f;
    else radial = f < 1;
  }
  if (!radial) {
    list->AddImageQuad(id, Im(OnQuad(q, u0, v1)), Im(OnQuad(q, u1, v1)), Im(OnQuad(q, u1, v0)), Im(OnQuad(q, u0, v0)),
                       ImVec2(u0, v1), ImVec2(u1, v1), ImVec2(u1, v0), ImVec2(u0, v0), col);
    return;
  }
  // Radial fills: a fan from the centre (or the corner for a quarter turn) over the filled angle.
  float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
  float span = item.fillMethod == FillMethod::Radial90 ? 90.0f : item.fillMethod == FillMethod::Radial180 ? 180.0f : 360.0f;
  Vector2 centre(0.5f, 0.5f);
  if (item.fillMethod == FillMethod::Radial90) {
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    centre = corners[std::clamp(item.fillOrigin, 0, 3)];
  } else if (item.fillMethod == FillMethod::Radial180) {
    const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    centre = edges[std::clamp(item.fillOrigin, 0, 3)];
  }
  // The angle the fill starts at (degrees from up, clockwise) for each origin; a counter-clockwise
  // fill starts from the far end of the same span.
  int o = std::clamp(item.fillOrigin, 0, 3);
  const float starts360[4] = {180, 90, 0, 270}, starts180[4] = {270, 0, 90, 180}, starts90[4] = {0, 90, 180, 270};
  float start = item.fillMethod == FillMethod::Radial360 ? starts360[o]
                : item.fillMethod == FillMethod::Radial180 ? starts180[o] : starts90[o];
  float sign = 1.0f;
  if (!item.fillClockwise) {
    start += span;
    sign = -1.0f;
  }
  int steps = std::max(2, static_cast<int>(span * f / 6));
  list->PushTextureID(id);
  list->PrimReserve(steps * 3, steps * 3);
  auto point = [&](float deg) {
    float a = deg * math::DEG2RAD;
    Vector2 d(std::sin(a), std::cos(a));
    // Out from the centre to the edge of the unit square.
    float tx = d.x > 0 ? (1 - centre.x) / d.x : d.x < 0 ? -centre.x / d.x : FLT_MAX;
    float ty = d.y > 0 ? (1 - centre.y) / d.y : d.y < 0 ? -centre.y / d.y : FLT_MAX;
    return centre + d * std::min(tx, ty);
  };
  for (int i = 0; i < steps; ++i) {
    float a0 = start + sign * span * f * static_cast<float>(i) / static_cast<float>(steps);
    float a1 = start + sign * span * f * static_cast<float>(i + 1) / static_cast<float>(steps);
    Vector2 uv[3] = {centre, point(a0), point(a1)};
    for (const Vector2& u : uv) list->PrimWriteVtx(Im(OnQuad(q, u.x, u.y)), ImVec2(u.x, u.y), col);
    ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx - 3);
    list->PrimWriteIdx(base);
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
    list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
  }
  list->PopTextureID();
}

void UIPainter::DrawText(ImDrawList* list, const UIDrawItem& item, const ScreenQuad& q, float scale) {
  float px = item.fontSize * scale;
  if (px < 3 || item.lines.empty()) return;
  bool bold = item.fontStyle == FontStyle::Bold || item.fontStyle == FontStyle::BoldAndItalic;
  ImFont* font = FontFor(bold, px);
  Vector2 mn = q.min(), mx = q.max();
  float lineHeight = item.lineHeight * scale;
  int n = static_cast<int>(item.lines.size());
  ImU32 col = ToImColor(item.color);
  // Lines sit in a line box a little taller than the glyphs; centre the glyphs in it.
  float pad = (lineHeight - px) * 0.5f;
  for (int i = 0; i < n; ++i) {
    const std::string& line = item.lines[static_cast<size_t>(i)];
    float w = font->CalcTextSizeA(px, FLT_MAX, 0, line.c_str()).x;
    Vector2 at = AlignLine(mn, mx, item.alignment, w, i, n, lineHeight);
    list->AddText(font, px, ImVec2(at.x, at.y + pad), col, line.c_str());
  }
}

void UIPainter::DrawFocus(ImDrawList* list, const UIDrawItem& item, const ScreenQuad& q) {
  // A frame just outside the control, thick enough to see from the sofa, with a dark edge so it
  // shows on light buttons too.
  float h = glm::length(q.p[0] - q.p[3]);
  float t = std::clamp(h * 0.08f, 3.0f, 6.0f);
  Vector2 c = (q.min() + q.max()) * 0.5f;
  auto grow = [&](float by) {
    ImVec2 p[4];
    for (int i = 0; i < 4; ++i) {
      Vector2 d = q.p[i] - c;
      Vector2 dir(d.x < 0 ? -1.0f : 1.0f, d.y < 0 ? -1.0f : 1.0f);
      p[i] = Im(q.p[i] + dir * by);
    }
    return std::array<ImVec2, 4>{p[0], p[1], p[2], p[3]};
  };
  auto dark = grow(t * 1.5f);
  list->AddQuad(dark[0], dark[1], dark[2], dark[3], IM_COL32(20, 20, 30, 200), t * 0.6f);
  auto ring = grow(t * 0.75f);
  list->AddQuad(ring[0], ring[1], ring[2], ring[3], ToImColor(item.color), t);
}

void UIPainter::Draw(ImDrawList* list, World& world, const std::vector<UICanvasDraw>& canvases, const UIScreenMap& map,
                     GlResources& res) {
  drawn_.clear();
  const AssetDatabase* assets = world.FindService<AssetDatabase>();
  for (const UICanvasDraw& cd : canvases) {
    for (const UIDrawItem& item : cd.items) {
      ScreenQuad q;
      if (!map.Map(cd, item, q)) continue;
      Vector2 cmin, cmax;
      bool clipped = map.Clip(cd, item, cmin, cmax);
      if (clipped) list->PushClipRect(Im(cmin), Im(cmax), true);
      if (item.kind == UIDrawKind::Image) DrawImage(list, assets, item, q, res);
      else if (item.kind == UIDrawKind::Focus) DrawFocus(list, item, q);
      else DrawText(list, item, q, map.TextScale(cd, item, q));
      if (clipped) list->PopClipRect();
      drawn_[item.objectId] = q;
    }
  }
}

}  // namespace nk::desktop
