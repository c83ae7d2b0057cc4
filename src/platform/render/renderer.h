// Renderer: what every drawn component shares — material slots, per-renderer property overrides
// and world bounds. The slots hold shared materials; materials() swaps in this renderer's own
// copies on first use, so a change through them touches no other renderer.
#pragma once
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/render_types.h"

namespace nk {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
NK_DESCRIBE_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

class Renderer : public Component {
 public:
  static constexpr std::string_view StaticTypeName() { return "Renderer"; }
  Renderer() = default;
  // A copy shows the same materials but owns none of the original's copies.
  Renderer(const Renderer& o);

  // ---- material slots
  const std::vector<Ref<Material>>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(const std::vector<Material*>& mats);
  Material* sharedMaterial() const;  // slot 0
  void SetSharedMaterial(Material* m);
  int materialCount() const { return static_cast<int>(sharedMaterials_.size()); }
  // This renderer's own copies of its slot materials, made the first time they are asked for.
  std::vector<Material*> materials();
  Material* material();  // slot 0's own copy
  // Puts these materials into the slots as they are (no copies are made).
  void SetMaterials(const std::vector<Material*>& mats) { SetSharedMaterials(mats); }

  // ---- overrides. A block for one slot wins over the renderer-wide block, which wins over
  // the slot's material. Writing an empty block removes the override.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // An index outside the slots is refused with a warning.
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  bool HasPropertyBlock() const;

  // What a slot shows once the overrides are applied.
  Color EffectiveColor(int slot, std::string_view name = Material::BASE_COLOR) const;
  Texture* EffectiveTexture(int slot, std::string_view name = Material::BASE_MAP) const;
  float EffectiveFloat(int slot, std::string_view name) const;

  // ---- placement
  // World-space box around what is drawn, from the transform as it is now.
  virtual Bounds bounds() const = 0;
  // The same box in the renderer's own space.
  virtual Bounds localBounds() const = 0;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The fields every renderer shares; `requireMaterials` makes the slots compulsory in data.
  template <class T>
  static void ReflectRenderer(TypeBuilder<T>& t, bool requireMaterials) {
    if (requireMaterials) t.Field("materials", &Renderer::sharedMaterials_);
    else t.Default("materials", &Renderer::sharedMaterials_);
    t.Default("shadowCastingMode", &Renderer::shadowCastingMode);
    t.Default("receiveShadows", &Renderer::receiveShadows);
    t.Default("sortingOrder", &Renderer::sortingOrder);
  }

 private:
  const MaterialPropertyBlock* SlotBlock(int slot) const;
  bool Owns(const Material* m) const;
  void DropUnusedCopies();

  std::vector<Ref<Material>> sharedMaterials_;
  // Copies this renderer made; shared with its clones to keep them alive, owned by this one only.
  std::vector<std::shared_ptr<Material>> keepAlive_;
  std::vector<const Material*> owned_;
  MaterialPropertyBlock rendererBlock_;
  std::vector<std::pair<int, MaterialPropertyBlock>> slotBlocks_;
};

}  // namespace nk
