// Property block entries: short lists searched by name, since a block holds a handful.
#include "platform/render/material_property_block.h"

#include "platform/render/find_named.h"

namespace nk {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  if (auto* e = FindNamed(floats_, name)) e->value = value;
  else floats_.push_back({std::string(name), value});
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
  if (auto* e = FindNamed(colors_, name)) e->value = value;
  else colors_.push_back({std::string(name), value});
}

void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* value) {
  if (auto* e = FindNamed(textures_, name)) {
    e->value = value;
    return;
  }
  TextureEntry entry;
  entry.name = std::string(name);
  entry.value = value;
  textures_.push_back(std::move(entry));
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const { return FindNamed(floats_, name) != nullptr; }
bool MaterialPropertyBlock::HasColor(std::string_view name) const { return FindNamed(colors_, name) != nullptr; }
bool MaterialPropertyBlock::HasTexture(std::string_view name) const {
  return FindNamed(textures_, name) != nullptr;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const auto* e = FindNamed(floats_, name);
  return e ? e->value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const auto* e = FindNamed(colors_, name);
  return e ? e->value : Color::Clear();
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const auto* e = FindNamed(textures_, name);
  return e ? e->value.Get() : nullptr;
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
  textures_.clear();
}

}  // namespace nk
