// Material slots, per-renderer copies and property overrides shared by every renderer type.
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_registry.h"

namespace nk {

Renderer::Renderer(const Renderer& o)
    : Component(o),
      shadowCastingMode(o.shadowCastingMode),
      receiveShadows(o.receiveShadows),
      sortingOrder(o.sortingOrder),
      sharedMaterials_(o.sharedMaterials_),
      keepAlive_(o.keepAlive_),
      rendererBlock_(o.rendererBlock_),
      slotBlocks_(o.slotBlocks_) {}

void Renderer::SetSharedMaterials(const std::vector<Material*>& mats) {
  sharedMaterials_.assign(mats.begin(), mats.end());
  DropUnusedCopies();
}

Material* Renderer::sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].Get(); }

void Renderer::SetSharedMaterial(Material* m) {
  if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
  sharedMaterials_[0] = m;
  DropUnusedCopies();
}

bool Renderer::Owns(const Material* m) const { return std::find(owned_.begin(), owned_.end(), m) != owned_.end(); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(sharedMaterials_.size());
  for (Ref<Material>& slot : sharedMaterials_) {
    Material* m = slot.Get();
    // Ownership is checked by identity, so a slot rewritten from data is copied again rather
    // than having its shared material changed.
    if (m && !Owns(m)) {
      std::shared_ptr<Material> copy = m->CreateInstance();
      keepAlive_.push_back(copy);
      owned_.push_back(copy.get());
      slot = copy.get();
      m = copy.get();
    }
    out.push_back(m);
  }
  return out;
}

Material* Renderer::material() {
  if (sharedMaterials_.empty()) return nullptr;
  return materials()[0];
}

void Renderer::DropUnusedCopies() {
  auto inUse = [&](const Material* m) {
    return std::any_of(sharedMaterials_.begin(), sharedMaterials_.end(),
                       [m](const Ref<Material>& r) { return r.Get() == m; });
  };
  std::erase_if(owned_, [&](const Material* m) { return !inUse(m); });
  std::erase_if(keepAlive_, [&](const std::shared_ptr<Material>& p) { return !inUse(p.get()); });
}

const MaterialPropertyBlock* Renderer::SlotBlock(int slot) const {
  for (const auto& [index, block] : slotBlocks_)
    if (index == slot) return &block;
  return nullptr;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = rendererBlock_; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
  const MaterialPropertyBlock* b = SlotBlock(materialIndex);
  if (b) out = *b;
  else out.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { rendererBlock_ = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0 || materialIndex >= materialCount()) {
    Log::Warning("render", "property block for material slot " + std::to_string(materialIndex) + " of '" +
                               (gameObject() ? gameObject()->Path() : name()) + "', which has " +
                               std::to_string(materialCount()) + " slots");
    return;
  }
  std::erase_if(slotBlocks_, [&](const auto& e) { return e.first == materialIndex; });
  if (!block.isEmpty()) slotBlocks_.emplace_back(materialIndex, block);
}

bool Renderer::HasPropertyBlock() const { return !rendererBlock_.isEmpty() || !slotBlocks_.empty(); }

Color Renderer::EffectiveColor(int slot, std::string_view name) const {
  if (const MaterialPropertyBlock* b = SlotBlock(slot); b && b->HasColor(name)) return b->GetColor(name);
  if (rendererBlock_.HasColor(name)) return rendererBlock_.GetColor(name);
  if (slot < 0 || slot >= materialCount()) return Color::Clear();
  const Material* m = sharedMaterials_[static_cast<size_t>(slot)].Get();
  return m ? m->GetColor(name) : Color::Clear();
}

Texture* Renderer::EffectiveTexture(int slot, std::string_view name) const {
  if (const MaterialPropertyBlock* b = SlotBlock(slot); b && b->HasTexture(name)) return b->GetTexture(name);
  if (rendererBlock_.HasTexture(name)) return rendererBlock_.GetTexture(name);
  if (slot < 0 || slot >= materialCount()) return nullptr;
  const Material* m = sharedMaterials_[static_cast<size_t>(slot)].Get();
  return m ? m->GetTexture(name) : nullptr;
}

float Renderer::EffectiveFloat(int slot, std::string_view name) const {
  if (const MaterialPropertyBlock* b = SlotBlock(slot); b && b->HasFloat(name)) return b->GetFloat(name);
  if (rendererBlock_.HasFloat(name)) return rendererBlock_.GetFloat(name);
  if (slot < 0 || slot >= materialCount()) return 0;
  const Material* m = sharedMaterials_[static_cast<size_t>(slot)].Get();
  return m ? m->GetFloat(name) : 0.0f;
}

void Renderer::OnEnable() { RenderRegistryOf(this).renderers.Add(this); }
void Renderer::OnDisable() { RenderRegistryOf(this).renderers.Remove(this); }

NK_REGISTER_COMPONENT(Renderer)

}  // namespace nk
