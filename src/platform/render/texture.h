// Textures: an asset with a size and a procedural description (generator name and settings)
// from which the desktop app makes the pixels; headless keeps only the description.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/render/render_types.h"

namespace nk {

enum class FilterMode { Point, Bilinear, Trilinear };
NK_DESCRIBE_ENUM(FilterMode, Point, Bilinear, Trilinear)

enum class TextureWrapMode { Repeat, Clamp, Mirror };
NK_DESCRIBE_ENUM(TextureWrapMode, Repeat, Clamp, Mirror)

class Texture : public Asset {
  NK_ASSET(Texture)

 public:
  int width = 256;
  int height = 256;
  // Which pixel generator the desktop app runs ("solid", "checker", "stripes", "noise", ...)
  // and what it is given; the generators themselves live with the app.
  std::string generator = "solid";
  std::vector<Color> colors;
  std::vector<NamedFloat> parameters;
  std::string text;  // a caption for generators that print one (posters, screens)
  // The caption in each language, English first, when it is a word (an icon's "TABLE"/"MEJA");
  // the game sets `text` from it when the language changes. Empty when the caption is fixed.
  std::vector<std::string> texts;
  int seed = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // A generator setting by name, or the fallback when the data has none.
  float Parameter(std::string_view name, float fallback = 0) const;
  // A colour by index, or the fallback.
  Color ColorAt(size_t index, const Color& fallback = Color::White()) const;
  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

  static void Reflect(TypeBuilder<Texture>& t);
};

}  // namespace nk
