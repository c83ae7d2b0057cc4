// Text drawn into pixel buffers with stb_truetype and a system font (DejaVu), for captions on
// the textures made in code (posters, signs, screens).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace nk::desktop {

// An RGBA8 image, rows top first.
struct Image8 {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Image8() = default;
  Image8(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  void Set(int x, int y, const Color& c);
  // Alpha-blends c over the pixel, with `coverage` (0..1) scaling its alpha.
  void Blend(int x, int y, const Color& c, float coverage = 1);
};

// A font file usable for text: DejaVu Sans (bold or regular) where the system has it; empty
// when there is none.
std::filesystem::path FindFontFile(bool bold);

class FontRaster {
 public:
  // Shared instances for the system font; null when no font file exists.
  static const FontRaster* Default(bool bold);
  bool Load(const std::filesystem::path& file);

  // Width in pixels of one line at `px` pixels tall.
  float Measure(std::string_view utf8, float px) const;
  // One line with its top-left at (x, y).
  void DrawLine(Image8& img, std::string_view utf8, float x, float y, float px, const Color& c) const;
  // Words wrapped into the box (x, y, w, h; top-left), each line centred when `center`, the block
  // centred vertically. The size shrinks until the text fits. Returns the size used.
  float DrawBlock(Image8& img, std::string_view utf8, float x, float y, float w, float h, float px, const Color& c,
                  bool center = true) const;

  static std::vector<uint32_t> Decode(std::string_view utf8);

 private:
  std::vector<std::string> Wrap(std::string_view text, float px, float width) const;
  std::vector<unsigned char> data_;
  std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque so the header stays light
  bool loaded_ = false;
};

}  // namespace nk::desktop
