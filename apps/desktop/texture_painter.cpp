// Procedural texture generators: patterns, wallpapers for screens, posters and signs.
#include "texture_painter.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/texture.h"

namespace nk::desktop {

namespace {
using Painter = void (*)(const Texture&, Image8&);

float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void Fill(Image8& img, const Color& c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.Set(x, y, c);
}

void FillRect(Image8& img, int x0, int y0, int x1, int y1, const Color& c) {
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) img.Blend(x, y, c);
}

void FillCircle(Image8& img, float cx, float cy, float r, const Color& c) {
  for (int y = std::max(0, static_cast<int>(cy - r - 1)); y < std::min(img.height, static_cast<int>(cy + r + 2)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r - 1)); x < std::min(img.width, static_cast<int>(cx + r + 2)); ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      img.Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
    }
}

void Caption(const Texture& t, Image8& img, float x, float y, float w, float h, float px, const Color& c) {
  if (t.text.empty()) return;
  if (const FontRaster* f = FontRaster::Default(true)) f->DrawBlock(img, t.text, x, y, w, h, px, c);
}

void Solid(const Texture& t, Image8& img) { Fill(img, t.ColorAt(0)); }

void Checker(const Texture& t, Image8& img) {
  int cells = std::max(1, static_cast<int>(t.Parameter("cells", 8)));
  Color a = t.ColorAt(0), b = t.ColorAt(1, Color::Black());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.Set(x, y, ((x * cells / img.width) + (y * cells / img.height)) % 2 ? b : a);
}

void Stripes(const Texture& t, Image8& img) {
  int count = std::max(1, static_cast<int>(t.Parameter("count", 8)));
  bool vertical = t.Parameter("vertical", 0) != 0;
  float share = std::clamp(t.Parameter("width", 0.5f), 0.0f, 1.0f);
  Color a = t.ColorAt(0), b = t.ColorAt(1, Color::Black());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = vertical ? static_cast<float>(x) / static_cast<float>(img.width) : static_cast<float>(y) / static_cast<float>(img.height);
      float f = u * static_cast<float>(count);
      img.Set(x, y, f - std::floor(f) < share ? a : b);
    }
}

void Noise(const Texture& t, Image8& img) {
  float scale = std::max(0.5f, t.Parameter("scale", 6));
  Color a = t.ColorAt(0), b = t.ColorAt(1, Shade(t.ColorAt(0), 0.6f));
  float z = static_cast<float>(t.seed) * 1.37f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(img.width) * scale;
      float v = static_cast<float>(y) / static_cast<float>(img.height) * scale;
      float n = stb_perlin_fbm_noise3(u, v, z, 2.0f, 0.5f, 4) * 0.5f + 0.5f;
      img.Set(x, y, Lerp(a, b, std::clamp(n, 0.0f, 1.0f)));
    }
}

void Gradient(const Texture& t, Image8& img) {
  bool horizontal = t.Parameter("horizontal", 0) != 0;
  Color top = t.ColorAt(0), bottom = t.ColorAt(1, Shade(t.ColorAt(0), 0.4f));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float f = horizontal ? static_cast<float>(x) / static_cast<float>(std::max(1, img.width - 1))
                           : static_cast<float>(y) / static_cast<float>(std::max(1, img.height - 1));
      img.Set(x, y, Lerp(top, bottom, f));
    }
}

// Bricks in running bond (offset every other row); tiles line up.
void Courses(const Texture& t, Image8& img, bool offset) {
  int rows = std::max(1, static_cast<int>(t.Parameter("rows", offset ? 8 : 4)));
  int cols = std::max(1, static_cast<int>(t.Parameter("columns", 4)));
  float mortar = std::clamp(t.Parameter("mortar", 0.06f), 0.0f, 0.45f);
  Color brick = t.ColorAt(0), joint = t.ColorAt(1, Color(0.8f, 0.8f, 0.78f));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float v = static_cast<float>(y) / static_cast<float>(img.height) * static_cast<float>(rows);
      int row = static_cast<int>(v);
      float u = static_cast<float>(x) / static_cast<float>(img.width) * static_cast<float>(cols) + (offset && row % 2 ? 0.5f : 0.0f);
      int col = static_cast<int>(std::floor(u));
      float fu = u - std::floor(u), fv = v - std::floor(v);
      bool isJoint = fu < mortar || fv < mortar * static_cast<float>(cols) / static_cast<float>(rows) * 2;
      float k = 0.88f + 0.24f * Hash(col, row, t.seed);
      img.Set(x, y, isJoint ? joint : Shade(brick, k));
    }
}
void Bricks(const Texture& t, Image8& img) { Courses(t, img, true); }
void Tiles(const Texture& t, Image8& img) { Courses(t, img, false); }

void Wood(const Texture& t, Image8& img) {
  int planks = std::max(1, static_cast<int>(t.Parameter("planks", 5)));
  Color a = t.ColorAt(0, Color(0.55f, 0.36f, 0.2f)), b = t.ColorAt(1, Shade(a, 0.7f));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(img.width) * static_cast<float>(planks);
      int plank = static_cast<int>(u);
      float v = static_cast<float>(y) / static_cast<float>(img.height);
      float grain = stb_perlin_noise3(u * 2.0f, v * 24.0f, static_cast<float>(plank + t.seed), 0, 0, 0);
      float ring = 0.5f + 0.5f * std::sin((v * 40.0f + grain * 6.0f) + static_cast<float>(plank) * 1.7f);
      Color c = Lerp(a, b, ring * 0.6f);
      if (u - std::floor(u) < 0.03f) c = Shade(b, 0.6f);
      img.Set(x, y, Shade(c, 0.9f + 0.2f * Hash(plank, 0, t.seed)));
    }
}

// A computer's desktop: a gradient, a few icons in a column, a task bar and the caption.
void Wallpaper(const Texture& t, Image8& img) {
  Gradient(t, img);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  Color accent = t.ColorAt(2, Color(1, 1, 1, 0.25f));
  FillCircle(img, w * 0.72f, h * 0.45f, h * 0.28f, Color(accent.r, accent.g, accent.b, 0.25f));
  int icons = static_cast<int>(t.Parameter("icons", 4));
  for (int i = 0; i < icons; ++i) {
    float s = h * 0.09f, x0 = w * 0.04f, y0 = h * 0.05f + static_cast<float>(i) * s * 1.5f;
    Color ic(0.6f + 0.4f * Hash(i, 1, t.seed), 0.6f + 0.4f * Hash(i, 2, t.seed), 0.6f + 0.4f * Hash(i, 3, t.seed));
    FillRect(img, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + s), static_cast<int>(y0 + s), ic);
  }
  FillRect(img, 0, static_cast<int>(h * 0.92f), img.width, img.height, Color(0.08f, 0.08f, 0.1f, 0.85f));
  FillRect(img, static_cast<int>(w * 0.01f), static_cast<int>(h * 0.93f), static_cast<int>(w * 0.08f),
           static_cast<int>(h * 0.99f), Color(0.2f, 0.6f, 0.3f));
  Caption(t, img, w * 0.25f, h * 0.3f, w * 0.7f, h * 0.3f, h * 0.12f, t.ColorAt(3, Color::White()));
}


// ---- poster emblems: a bold picture per motif (a gamepad, a no-smoking sign, a moon, a monitor,
// a clock, a trophy, a star, a crown), from filled shapes in a unit square, so each reads at a glance.
namespace motif {


struct Box {
  Image8& img;
  float x, y, w, h;
  float S() const { return std::min(w, h); }
  // Unit coordinates (0..1 across the square centred in the box) to pixels.
  float PX(float u) const { return x + (w - S()) * 0.5f + u * S(); }
  float PY(float v) const { return y + (h - S()) * 0.5f + v * S(); }
};

void Disc(Box& b, float u, float v, float r, const Color& c) {
  float cx = b.PX(u), cy = b.PY(v), rr = r * b.S();
  for (int py = std::max(0, static_cast<int>(cy - rr - 1)); py < std::min(b.img.height, static_cast<int>(cy + rr + 2)); ++py)
    for (int px = std::max(0, static_cast<int>(cx - rr - 1)); px < std::min(b.img.width, static_cast<int>(cx + rr + 2)); ++px) {
      float d = std::hypot(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy);
      b.img.Blend(px, py, c, std::clamp(rr - d + 0.5f, 0.0f, 1.0f));
    }
}

void Ring(Box& b, float u, float v, float r, float t, const Color& c) {
  float cx = b.PX(u), cy = b.PY(v), ro = r * b.S(), ri = (r - t) * b.S();
  for (int py = std::max(0, static_cast<int>(cy - ro - 1)); py < std::min(b.img.height, static_cast<int>(cy + ro + 2)); ++py)
    for (int px = std::max(0, static_cast<int>(cx - ro - 1)); px < std::min(b.img.width, static_cast<int>(cx + ro + 2)); ++px) {
      float d = std::hypot(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy);
      float a = std::clamp(ro - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - ri + 0.5f, 0.0f, 1.0f);
      b.img.Blend(px, py, c, a);
    }
}

void FillBox(Box& b, float u0, float v0, float u1, float v1, const Color& c) {
  for (int py = std::max(0, static_cast<int>(b.PY(v0))); py < std::min(b.img.height, static_cast<int>(b.PY(v1))); ++py)
    for (int px = std::max(0, static_cast<int>(b.PX(u0))); px < std::min(b.img.width, static_cast<int>(b.PX(u1))); ++px)
      b.img.Blend(px, py, c);
}

// Even-odd fill of a polygon given in unit coordinates.
void Poly(Box& b, const std::vector<Vector2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  float top = 1e9f, bottom = -1e9f;
  for (const Vector2& p : pts) top = std::min(top, b.PY(p.y)), bottom = std::max(bottom, b.PY(p.y));
  for (int py = std::max(0, static_cast<int>(top)); py < std::min(b.img.height, static_cast<int>(bottom) + 1); ++py) {
    float sy = static_cast<float>(py) + 0.5f;
    std::vector<float> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      float x0 = b.PX(pts[i].x), y0 = b.PY(pts[i].y);
      float x1 = b.PX(pts[(i + 1) % pts.size()].x), y1 = b.PY(pts[(i + 1) % pts.size()].y);
      if ((y0 <= sy) != (y1 <= sy)) xs.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int px = std::max(0, static_cast<int>(xs[i] + 0.5f)); px < std::min(b.img.width, static_cast<int>(xs[i + 1] + 0.5f)); ++px)
        b.img.Blend(px, py, c);
  }
}

// A thick line as a quadrilateral.
void Line(Box& b, float u0, float v0, float u1, float v1, float t, const Color& c) {
  float dx = u1 - u0, dy = v1 - v0, len = std::hypot(dx, dy);
  if (len <= 0) return;
  float nx = -dy / len * t * 0.5f, ny = dx / len * t * 0.5f;
  Poly(b, {{u0 + nx, v0 + ny}, {u1 + nx, v1 + ny}, {u1 - nx, v1 - ny}, {u0 - nx, v0 - ny}}, c);
}

std::vector<Vector2> Star(float u, float v, float outer, float inner, int points, float turn = 0) {
  std::vector<Vector2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(points) - 3.14159265f / 2;
    float r = i % 2 ? inner : outer;
    out.emplace_back(u + r * std::cos(a), v + r * std::sin(a));
  }
  return out;
}

const Color DARK(0.08f, 0.08f, 0.1f), WHITE(1, 1, 1), RED(0.85f, 0.12f, 0.12f);

void Gamepad(Box& b, const Color& ink, const Color& accent) {
  Disc(b, 0.3f, 0.55f, 0.2f, ink);
  Disc(b, 0.7f, 0.55f, 0.2f, ink);
  FillBox(b, 0.3f, 0.35f, 0.7f, 0.75f, ink);
  FillBox(b, 0.19f, 0.5f, 0.37f, 0.56f, DARK);
  FillBox(b, 0.25f, 0.44f, 0.31f, 0.62f, DARK);
  Disc(b, 0.7f, 0.45f, 0.045f, accent);
  Disc(b, 0.7f, 0.63f, 0.045f, accent);
  Disc(b, 0.61f, 0.54f, 0.045f, accent);
  Disc(b, 0.79f, 0.54f, 0.045f, accent);
}

void NoSmoking(Box& b, const Color&, const Color&) {
  Disc(b, 0.5f, 0.5f, 0.44f, WHITE);
  FillBox(b, 0.2f, 0.47f, 0.68f, 0.57f, Color(0.95f, 0.95f, 0.92f));
  FillBox(b, 0.68f, 0.47f, 0.78f, 0.57f, Color(0.95f, 0.5f, 0.15f));
  FillBox(b, 0.2f, 0.47f, 0.68f, 0.49f, Color(0.7f, 0.7f, 0.7f));
  Disc(b, 0.74f, 0.36f, 0.04f, Color(0.6f, 0.6f, 0.6f, 0.8f));
  Disc(b, 0.7f, 0.27f, 0.05f, Color(0.6f, 0.6f, 0.6f, 0.6f));
  Ring(b, 0.5f, 0.5f, 0.44f, 0.09f, RED);
  Line(b, 0.2f, 0.2f, 0.8f, 0.8f, 0.09f, RED);
}

void Moon(Box& b, const Color& ink, const Color& bg) {
  Disc(b, 0.45f, 0.5f, 0.32f, ink);
  Disc(b, 0.6f, 0.42f, 0.27f, bg);  // the dark side: the poster's own colour
  Poly(b, Star(0.78f, 0.22f, 0.08f, 0.025f, 4), ink);
  Poly(b, Star(0.84f, 0.62f, 0.05f, 0.016f, 4), ink);
  Poly(b, Star(0.2f, 0.18f, 0.045f, 0.015f, 4), ink);
}

void Monitor(Box& b, const Color& ink, const Color& accent) {
  FillBox(b, 0.12f, 0.16f, 0.88f, 0.68f, ink);
  FillBox(b, 0.17f, 0.21f, 0.83f, 0.63f, DARK);
  Poly(b, {{0.43f, 0.3f}, {0.43f, 0.54f}, {0.63f, 0.42f}}, accent);
  FillBox(b, 0.45f, 0.68f, 0.55f, 0.8f, ink);
  FillBox(b, 0.3f, 0.8f, 0.7f, 0.86f, ink);
}

void Clock(Box& b, const Color& ink, const Color& accent) {
  Disc(b, 0.5f, 0.5f, 0.42f, ink);
  Disc(b, 0.5f, 0.5f, 0.35f, WHITE);
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 6;
    Disc(b, 0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a), i % 3 ? 0.012f : 0.025f, DARK);
  }
  Line(b, 0.5f, 0.5f, 0.5f, 0.25f, 0.05f, DARK);
  Line(b, 0.5f, 0.5f, 0.68f, 0.58f, 0.04f, DARK);
  Disc(b, 0.5f, 0.5f, 0.04f, accent);
}

void Trophy(Box& b, const Color& ink, const Color& accent) {
  Ring(b, 0.27f, 0.36f, 0.13f, 0.045f, ink);
  Ring(b, 0.73f, 0.36f, 0.13f, 0.045f, ink);
  Poly(b, {{0.25f, 0.16f}, {0.75f, 0.16f}, {0.68f, 0.5f}, {0.56f, 0.6f}, {0.44f, 0.6f}, {0.32f, 0.5f}}, ink);
  FillBox(b, 0.45f, 0.6f, 0.55f, 0.74f, ink);
  FillBox(b, 0.32f, 0.74f, 0.68f, 0.84f, ink);
  Poly(b, Star(0.5f, 0.36f, 0.1f, 0.04f, 5), accent);
}

void BigStar(Box& b, const Color& ink, const Color& accent) {
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 6;
    Line(b, 0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a), 0.5f + 0.46f * std::cos(a), 0.5f + 0.46f * std::sin(a),
         0.03f, accent);
  }
  Poly(b, Star(0.5f, 0.52f, 0.36f, 0.15f, 5), ink);
}

void Crown(Box& b, const Color& ink, const Color& accent) {
  Poly(b, {{0.14f, 0.72f}, {0.1f, 0.28f}, {0.32f, 0.48f}, {0.5f, 0.2f}, {0.68f, 0.48f}, {0.9f, 0.28f}, {0.86f, 0.72f}}, ink);
  FillBox(b, 0.14f, 0.72f, 0.86f, 0.82f, ink);
  Disc(b, 0.1f, 0.26f, 0.045f, ink);
  Disc(b, 0.5f, 0.18f, 0.05f, ink);
  Disc(b, 0.9f, 0.26f, 0.045f, ink);
  Disc(b, 0.32f, 0.62f, 0.045f, accent);
  Disc(b, 0.5f, 0.6f, 0.055f, RED);
  Disc(b, 0.68f, 0.62f, 0.045f, accent);
}

void DrawMotif(Image8& img, int motif, float x, float y, float w, float h, const Color& ink, const Color& accent,
               const Color& bg) {
  Box b{img, x, y, w, h};
  switch (motif) {
    case 1: return Gamepad(b, ink, accent);
    case 2: return NoSmoking(b, ink, accent);
    case 3: return Moon(b, ink, bg);
    case 4: return Monitor(b, ink, accent);
    case 5: return Clock(b, ink, accent);
    case 6: return Trophy(b, ink, accent);
    case 7: return BigStar(b, ink, accent);
    case 8: return Crown(b, ink, accent);
    default: return;
  }
}

}  // namespace motif

// A poster: a bold background, a few soft shapes from the seed, the motif's emblem (parameter
// "motif") and a headline.
void Poster(const Texture& t, Image8& img) {
  Color bg = t.ColorAt(0, Color(0.9f, 0.3f, 0.2f)), accent = t.ColorAt(1, Color(1, 0.85f, 0.2f));
  Fill(img, bg);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  for (int i = 0; i < 5; ++i) {
    float cx = w * Hash(i, 7, t.seed), cy = h * (0.1f + 0.5f * Hash(i, 8, t.seed));
    float r = std::min(w, h) * (0.08f + 0.2f * Hash(i, 9, t.seed));
    Color c = i % 2 ? accent : Shade(bg, 1.3f);
    c.a = 0.7f;
    FillCircle(img, cx, cy, r, c);
  }
  int border = std::max(2, img.width / 40);
  FillRect(img, 0, 0, img.width, border, accent);
  FillRect(img, 0, img.height - border, img.width, img.height, accent);
  FillRect(img, 0, 0, border, img.height, accent);
  FillRect(img, img.width - border, 0, img.width, img.height, accent);
  if (int m = static_cast<int>(t.Parameter("motif", 0)); m > 0)
    motif::DrawMotif(img, m, w * 0.12f, h * 0.07f, w * 0.76f, h * 0.54f, t.ColorAt(2, Color::White()), accent, bg);
  Caption(t, img, w * 0.08f, h * 0.62f, w * 0.84f, h * 0.3f, h * 0.14f, t.ColorAt(2, Color::White()));
}

// A shop sign or a label: the caption large on a plain panel with a rim.
void Sign(const Texture& t, Image8& img) {
  Color bg = t.ColorAt(0, Color(0.1f, 0.3f, 0.6f)), ink = t.ColorAt(1, Color::White());
  Fill(img, bg);
  int rim = std::max(1, std::min(img.width, img.height) / 16);
  Color rc = t.ColorAt(2, Shade(bg, 0.6f));
  FillRect(img, 0, 0, img.width, rim, rc);
  FillRect(img, 0, img.height - rim, img.width, img.height, rc);
  FillRect(img, 0, 0, rim, img.height, rc);
  FillRect(img, img.width - rim, 0, img.width, img.height, rc);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height), r = static_cast<float>(rim);
  Caption(t, img, r * 2, r * 2, w - r * 4, h - r * 4, h * 0.5f, ink);
}

// Only the caption, on transparency.
void Label(const Texture& t, Image8& img) {
  Caption(t, img, 0, 0, static_cast<float>(img.width), static_cast<float>(img.height),
          static_cast<float>(img.height) * 0.6f, t.ColorAt(0, Color::White()));
}

// A round dot: "edge" is the part of the radius that fades out (1: soft all the way, for
// particles; near 0: a crisp disc), "hole" the part of the radius left empty (a ring).
void Dot(const Texture& t, Image8& img) {
  Color c = t.ColorAt(0);
  float edge = std::clamp(t.Parameter("edge", 1), 0.001f, 1.0f), hole = std::clamp(t.Parameter("hole", 0), 0.0f, 0.95f);
  float r = static_cast<float>(std::min(img.width, img.height)) * 0.5f;
  float px = 1.0f / r;  // one pixel, in radii
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(img.width) * 0.5f,
                           static_cast<float>(y) + 0.5f - static_cast<float>(img.height) * 0.5f) / r;
      float outer = std::clamp((1 - d) / std::max(edge, px), 0.0f, 1.0f);
      float inner = hole > 0 ? std::clamp((d - hole) / std::max(edge, px), 0.0f, 1.0f) : 1.0f;
      float a = outer * inner;
      img.Set(x, y, Color(c.r, c.g, c.b, c.a * (edge >= 1 ? a * a : a)));
    }
}

struct Generator {
  std::string_view name;
  Painter paint;
};
const Generator GENERATORS[] = {
    {"solid", Solid},   {"checker", Checker}, {"stripes", Stripes},     {"noise", Noise},   {"gradient", Gradient},
    {"bricks", Bricks}, {"tiles", Tiles},     {"wood", Wood},           {"wallpaper", Wallpaper},
    {"poster", Poster}, {"sign", Sign},       {"label", Label},         {"dot", Dot},
};
}  // namespace

namespace TexturePainter {

Image8 Paint(const Texture& t, bool* known) {
  int w = std::clamp(t.width, 1, MAX_SIZE), h = std::clamp(t.height, 1, MAX_SIZE);
  Image8 img(w, h);
  for (const Generator& g : GENERATORS)
    if (g.name == t.generator) {
      g.paint(t, img);
      if (known) *known = true;
      return img;
    }
  if (known) *known = false;
  Texture bad;
  bad.colors = {Color(1, 0, 1), Color::Black()};
  Checker(bad, img);
  return img;
}

const std::vector<std::string_view>& Generators() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Generator& g : GENERATORS) out.push_back(g.name);
    return out;
  }();
  return names;
}

Image8 SoftDot(int size) {
  Texture t;
  t.colors = {Color::White()};
  Image8 img(size, size);
  Dot(t, img);
  return img;
}

}  // namespace TexturePainter
}  // namespace nk::desktop
