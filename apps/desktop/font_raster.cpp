// stb_truetype glyph rendering into RGBA images (the implementation is in libstb).
#include "font_raster.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace nk::desktop {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

const stbtt_fontinfo* Info(const std::vector<unsigned char>& raw) {
  return reinterpret_cast<const stbtt_fontinfo*>(raw.data());
}
}  // namespace

void Image8::Set(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = At(x, y);
  p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
}

void Image8::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  uint8_t* p = At(x, y);
  float da = static_cast<float>(p[3]) / 255.0f;
  float oa = a + da * (1 - a);
  auto mix = [&](uint8_t d, float s) {
    float dv = static_cast<float>(d) / 255.0f;
    return oa > 0 ? (s * a + dv * da * (1 - a)) / oa : 0.0f;
  };
  p[0] = Byte(mix(p[0], c.r)), p[1] = Byte(mix(p[1], c.g)), p[2] = Byte(mix(p[2], c.b)), p[3] = Byte(oa);
}

std::filesystem::path FindFontFile(bool bold) {
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* d : dirs) {
    std::filesystem::path p = std::filesystem::path(d) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

const FontRaster* FontRaster::Default(bool bold) {
  static std::unique_ptr<FontRaster> fonts[2];
  static bool tried[2] = {false, false};
  int i = bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    auto f = std::make_unique<FontRaster>();
    std::filesystem::path file = FindFontFile(bold);
    if (file.empty()) file = FindFontFile(!bold);
    if (!file.empty() && f->Load(file)) fonts[i] = std::move(f);
  }
  return fonts[i].get();
}

bool FontRaster::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  info_.assign(sizeof(stbtt_fontinfo), 0);
  auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
  int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  loaded_ = offset >= 0 && stbtt_InitFont(info, data_.data(), offset) != 0;
  return loaded_;
}

std::vector<uint32_t> FontRaster::Decode(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);  // a broken byte shows as a replacement mark, never reads past the end
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

float FontRaster::Measure(std::string_view utf8, float px) const {
  if (!loaded_) return 0;
  const stbtt_fontinfo* info = Info(info_);
  float scale = stbtt_ScaleForPixelHeight(info, px);
  float w = 0;
  std::vector<uint32_t> cps = Decode(utf8);
  for (size_t i = 0; i < cps.size(); ++i) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(cps[i]), &adv, &lsb);
    w += static_cast<float>(adv) * scale;
    if (i + 1 < cps.size())
      w += static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1]))) * scale;
  }
  return w;
}

void FontRaster::DrawLine(Image8& img, std::string_view utf8, float x, float y, float px, const Color& c) const {
  if (!loaded_ || px < 1) return;
  const stbtt_fontinfo* info = Info(info_);
  float scale = stbtt_ScaleForPixelHeight(info, px);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  float baseline = y + static_cast<float>(ascent) * scale;
  float pen = x;
  std::vector<uint32_t> cps = Decode(utf8);
  std::vector<unsigned char> glyph;
  for (size_t i = 0; i < cps.size(); ++i) {
    int cp = static_cast<int>(cps[i]);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
    int x0, y0, x1, y1;
    float shift = pen - std::floor(pen);
    stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw > 0 && gh > 0) {
      glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
      stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
      int ox = static_cast<int>(std::floor(pen)) + x0, oy = static_cast<int>(std::lround(baseline)) + y0;
      for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
          unsigned char a = glyph[static_cast<size_t>(gy) * static_cast<size_t>(gw) + static_cast<size_t>(gx)];
          if (a) img.Blend(ox + gx, oy + gy, c, static_cast<float>(a) / 255.0f);
        }
    }
    pen += static_cast<float>(adv) * scale;
    if (i + 1 < cps.size()) pen += static_cast<float>(stbtt_GetCodepointKernAdvance(info, cp, static_cast<int>(cps[i + 1]))) * scale;
  }
}

std::vector<std::string> FontRaster::Wrap(std::string_view text, float px, float width) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    size_t p = 0;
    while (p <= para.size()) {
      size_t sp = para.find(' ', p);
      std::string_view word = para.substr(p, sp == std::string_view::npos ? std::string_view::npos : sp - p);
      std::string trial = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && Measure(trial, px) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = trial;
      }
      if (sp == std::string_view::npos) break;
      p = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

float FontRaster::DrawBlock(Image8& img, std::string_view utf8, float x, float y, float w, float h, float px,
                            const Color& c, bool center) const {
  if (!loaded_ || utf8.empty()) return 0;
  std::vector<std::string> lines;
  for (; px >= 6; px *= 0.9f) {
    lines = Wrap(utf8, px, w);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, Measure(l, px));
    if (widest <= w && static_cast<float>(lines.size()) * px * 1.15f <= h) break;
  }
  float lineH = px * 1.15f;
  float top = y + (h - lineH * static_cast<float>(lines.size())) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float lw = Measure(lines[i], px);
    float lx = center ? x + (w - lw) * 0.5f : x;
    DrawLine(img, lines[i], lx, top + lineH * static_cast<float>(i), px, c);
  }
  return px;
}

}  // namespace nk::desktop
