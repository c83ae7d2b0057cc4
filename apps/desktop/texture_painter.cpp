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

// A poster: a bold background, a few big shapes from the seed, a headline.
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
