// Material properties by name and the material's field table.
#include "platform/render/material.h"

#include "platform/render/find_named.h"

namespace nk {

void NamedTexture::Reflect(TypeBuilder<NamedTexture>& t) {
  t.Field("name", &NamedTexture::name);
  t.Field("value", &NamedTexture::value);
}

bool Material::HasFloat(std::string_view name) const { return FindNamed(floats, name) != nullptr; }

bool Material::HasColor(std::string_view name) const {
  return name == BASE_COLOR || FindNamed(colors, name) != nullptr;
}

bool Material::HasTexture(std::string_view name) const {
  return name == BASE_MAP || FindNamed(textures, name) != nullptr;
}

float Material::GetFloat(std::string_view name) const {
  const NamedFloat* f = FindNamed(floats, name);
  return f ? f->value : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
  if (name == BASE_COLOR) return baseColor;
  const NamedColor* c = FindNamed(colors, name);
  return c ? c->value : Color::Clear();
}

Texture* Material::GetTexture(std::string_view name) const {
  if (name == BASE_MAP) return baseMap.Get();
  const NamedTexture* t = FindNamed(textures, name);
  return t ? t->value.Get() : nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
  if (NamedFloat* f = FindNamed(floats, name)) {
    f->value = value;
    return;
  }
  floats.push_back({std::string(name), value});
}

void Material::SetColor(std::string_view name, const Color& value) {
  if (name == BASE_COLOR) {
    baseColor = value;
    return;
  }
  if (NamedColor* c = FindNamed(colors, name)) {
    c->value = value;
    return;
  }
  colors.push_back({std::string(name), value});
}

void Material::SetTexture(std::string_view name, Texture* value) {
  if (name == BASE_MAP) {
    baseMap = value;
    return;
  }
  if (NamedTexture* t = FindNamed(textures, name)) {
    t->value = value;
    return;
  }
  NamedTexture entry;
  entry.name = std::string(name);
  entry.value = value;
  textures.push_back(std::move(entry));
}

std::unique_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_unique<Material>(*this);
  std::string base = name().empty() ? id() : name();
  constexpr std::string_view SUFFIX = " (Instance)";
  if (!base.ends_with(SUFFIX)) base += SUFFIX;  // a copy of a copy keeps one suffix
  copy->SetName(base);
  return copy;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Default("shader", &Material::shader);
  t.Default("_BaseColor", &Material::baseColor);
  t.Default("_BaseMap", &Material::baseMap);
  t.Default("textureScale", &Material::textureScale);
  t.Default("textureOffset", &Material::textureOffset);
  t.Default("surface", &Material::surface);
  t.Default("floats", &Material::floats);
  t.Default("colors", &Material::colors);
  t.Default("textures", &Material::textures);
}

NK_REGISTER_ASSET(Material)

}  // namespace nk
