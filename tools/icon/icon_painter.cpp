// Each shape is a signed distance (negative inside) on the unit square; a pixel takes the share of
// its sub-samples that fall inside, so small sizes keep soft edges instead of jagged ones.
#include "icon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace nk::icon {
namespace {

struct Rgb {
  float r, g, b;
};
constexpr Rgb Hex(std::uint32_t v) {
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>(v & 0xFF) / 255.0f};
}

// The café's own colours: its walls, the sky, the desks' wood, the chairs' red.
constexpr Rgb WALL = Hex(0xF2E4C2), SKY = Hex(0x86B2EE), WOOD = Hex(0x8A5A32), WOOD_EDGE = Hex(0x6E4525),
              CASE = Hex(0x23252B), SCREEN = Hex(0x3C7FD8), SCREEN_LIT = Hex(0x77AEF2), STAND = Hex(0x4A4D55),
              CUP = Hex(0xC23A2C), CUP_SHADE = Hex(0x9E2C21), COFFEE = Hex(0x5A3418), STEAM = Hex(0xB3A998);

using Distance = std::function<float(float, float)>;

float Box(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  float qx = std::abs(x - cx) - ((x1 - x0) * 0.5f - radius), qy = std::abs(y - cy) - ((y1 - y0) * 0.5f - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// A stroke of round ends from (ax, ay) to (bx, by).
float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - half;
}

struct Layer {
  Distance shape;
  Rgb colour;
  float alpha = 1.0f;
};

std::vector<Layer> Layers() {
  auto tile = [](float x, float y) { return Box(x, y, 0.03f, 0.03f, 0.97f, 0.97f, 0.19f); };
  auto onTile = [tile](Distance d) { return [tile, d](float x, float y) { return std::max(d(x, y), tile(x, y)); }; };
  std::vector<Layer> layers;
  layers.push_back({tile, WALL});
  layers.push_back({onTile([](float x, float y) { return Box(x, y, -1, -1, 2, 0.30f, 0); }), SKY});
  // The desk's top and its darker front edge.
  layers.push_back({onTile([](float x, float y) { return Box(x, y, -1, 0.72f, 2, 2, 0); }), WOOD});
  layers.push_back({onTile([](float x, float y) { return Box(x, y, -1, 0.84f, 2, 2, 0); }), WOOD_EDGE});
  // The monitor: stand, case, screen and a pane of light across the screen.
  layers.push_back({[](float x, float y) { return Box(x, y, 0.33f, 0.56f, 0.43f, 0.72f, 0.0f); }, STAND});
  layers.push_back({[](float x, float y) { return Box(x, y, 0.22f, 0.70f, 0.54f, 0.76f, 0.02f); }, STAND});
  layers.push_back({[](float x, float y) { return Box(x, y, 0.07f, 0.17f, 0.69f, 0.60f, 0.045f); }, CASE});
  layers.push_back({[](float x, float y) { return Box(x, y, 0.12f, 0.22f, 0.64f, 0.55f, 0.015f); }, SCREEN});
  layers.push_back({[](float x, float y) {
                      float screen = Box(x, y, 0.12f, 0.22f, 0.64f, 0.55f, 0.015f);
                      float band = std::abs((x + y) - 0.62f) - 0.07f;
                      return std::max(screen, band);
                    },
                    SCREEN_LIT});
  // The cup in front, with its handle, the coffee's surface and two wisps of steam.
  layers.push_back({[](float x, float y) {
                      float ring = std::abs(Circle(x, y, 0.87f, 0.685f, 0.06f)) - 0.022f;
                      return std::max(ring, 0.80f - x);
                    },
                    CUP});
  layers.push_back({[](float x, float y) { return Box(x, y, 0.59f, 0.56f, 0.83f, 0.86f, 0.06f); }, CUP});
  layers.push_back({[](float x, float y) {
                      return std::max(Box(x, y, 0.59f, 0.56f, 0.83f, 0.86f, 0.06f), 0.77f - x);
                    },
                    CUP_SHADE});
  layers.push_back({[](float x, float y) { return Box(x, y, 0.615f, 0.585f, 0.805f, 0.625f, 0.02f); }, COFFEE});
  layers.push_back({[](float x, float y) {
                      return std::min(Segment(x, y, 0.73f, 0.51f, 0.75f, 0.39f, 0.02f),
                                      Segment(x, y, 0.81f, 0.51f, 0.83f, 0.41f, 0.02f));
                    },
                    STEAM, 0.8f});
  return layers;
}

}  // namespace

std::vector<std::uint8_t> Paint(int size) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  if (size <= 0) return rgba;
  const std::vector<Layer> layers = Layers();
  // More sub-samples where a pixel covers more of the drawing.
  const int sub = size <= 32 ? 8 : size <= 64 ? 6 : 4;
  const float step = 1.0f / static_cast<float>(size * sub);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Premultiplied while compositing, straight when written.
      float r = 0, g = 0, b = 0, a = 0;
      for (const Layer& layer : layers) {
        int inside = 0;
        for (int sy = 0; sy < sub; ++sy)
          for (int sx = 0; sx < sub; ++sx) {
            float x = (static_cast<float>(px * sub + sx) + 0.5f) * step;
            float y = (static_cast<float>(py * sub + sy) + 0.5f) * step;
            if (layer.shape(x, y) <= 0.0f) ++inside;
          }
        float k = layer.alpha * static_cast<float>(inside) / static_cast<float>(sub * sub);
        r = layer.colour.r * k + r * (1 - k);
        g = layer.colour.g * k + g * (1 - k);
        b = layer.colour.b * k + b * (1 - k);
        a = k + a * (1 - k);
      }
      std::uint8_t* out = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      out[0] = byte(a > 0 ? r / a : 0);
      out[1] = byte(a > 0 ? g / a : 0);
      out[2] = byte(a > 0 ? b / a : 0);
      out[3] = byte(a);
    }
  return rgba;
}

}  // namespace nk::icon
