// Per-renderer overrides of material properties ("_BaseColor", "_BaseMap", ...): the renderer
// shows them instead of its material's values and the shared material stays untouched.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace nk {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  // A null texture is an override too: the slot then shows no texture.
  void SetTexture(std::string_view name, Texture* value);

  bool HasFloat(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  bool HasTexture(std::string_view name) const;
  // Absent entries read as 0, clear black and no texture.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;

  bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
  void Clear();

  // The entries, for whoever draws the renderer.
  const std::vector<NamedFloat>& floats() const { return floats_; }
  const std::vector<NamedColor>& colors() const { return colors_; }
  struct TextureEntry {
    std::string name;
    Ref<Texture> value;
  };
  const std::vector<TextureEntry>& textures() const { return textures_; }

 private:
  std::vector<NamedFloat> floats_;
  std::vector<NamedColor> colors_;
  std::vector<TextureEntry> textures_;
};

}  // namespace nk
