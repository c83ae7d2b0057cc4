// Texture descriptions and their field table.
#include "platform/render/texture.h"

namespace nk {

float Texture::Parameter(std::string_view name, float fallback) const {
  for (const NamedFloat& p : parameters)
    if (p.name == name) return p.value;
  return fallback;
}

Color Texture::ColorAt(size_t index, const Color& fallback) const {
  return index < colors.size() ? colors[index] : fallback;
}

void Texture::Reflect(TypeBuilder<Texture>& t) {
  t.Default("width", &Texture::width);
  t.Default("height", &Texture::height);
  t.Default("generator", &Texture::generator);
  t.Default("colors", &Texture::colors);
  t.Default("parameters", &Texture::parameters);
  t.Default("text", &Texture::text);
  t.Default("texts", &Texture::texts);
  t.Default("seed", &Texture::seed);
  t.Default("filterMode", &Texture::filterMode);
  t.Default("wrapMode", &Texture::wrapMode);
}

NK_REGISTER_ASSET(Texture)

}  // namespace nk
