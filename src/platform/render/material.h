// Materials: a shared asset with a shader name, the base colour "_BaseColor", the base texture
// "_BaseMap" and other named float, colour and texture properties. Renderers share them; a
// per-renderer change goes through a MaterialPropertyBlock or the renderer's own copies.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/ref.h"
#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace nk {

enum class SurfaceType { Opaque, Transparent, Cutout };
NK_DESCRIBE_ENUM(SurfaceType, Opaque, Transparent, Cutout)

struct NamedTexture {
  static constexpr std::string_view StaticTypeName() { return "NamedTexture"; }
  std::string name;
  Ref<Texture> value;
  static void Reflect(TypeBuilder<NamedTexture>& t);
};

class Material : public Asset {
  NK_ASSET(Material)

 public:
  static constexpr std::string_view BASE_COLOR = "_BaseColor";
  static constexpr std::string_view BASE_MAP = "_BaseMap";

  Material() = default;
  Material(const Material&) = default;

  std::string shader = "Lit";
  Color baseColor = Color::White();  // "_BaseColor"
  Ref<Texture> baseMap;              // "_BaseMap"; empty shows the colour alone
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  SurfaceType surface = SurfaceType::Opaque;
  std::vector<NamedFloat> floats;
  std::vector<NamedColor> colors;
  std::vector<NamedTexture> textures;

  // Named access; "_BaseColor" and "_BaseMap" are the two members above. Reading a property the
  // material does not have gives 0, clear black or no texture.
  bool HasFloat(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  bool HasTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name) || HasTexture(name); }
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;
  // Setting a property the material lacks adds it.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  void SetTexture(std::string_view name, Texture* value);

  const Color& color() const { return baseColor; }
  void SetColor(const Color& c) { baseColor = c; }
  Texture* mainTexture() const { return baseMap.Get(); }
  void SetMainTexture(Texture* t) { baseMap = t; }
  bool isTransparent() const { return surface == SurfaceType::Transparent; }

  // A separate copy with the same properties, named "<name> (Instance)".
  std::unique_ptr<Material> CreateInstance() const;

  static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace nk
