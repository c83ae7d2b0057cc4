// Painting listed material slots of a character's renderer through per-slot overrides.
#include "characters/looks/look_paint.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk::looks {

Renderer* Target(const Ref<MeshRenderer>& mesh, const Ref<SkinnedMeshRenderer>& skinnedMesh) {
  if (MeshRenderer* m = mesh.Get()) return m;
  return skinnedMesh.Get();
}

namespace {

// A slot the renderer lacks is a data fault: name it rather than paint some other slot.
bool HasSlot(Renderer* r, int slot) {
  if (slot >= 0 && slot < r->materialCount()) return true;
  Log::Warning("looks", r->gameObject()->name() + ": no material slot " + std::to_string(slot) + " to paint");
  return false;
}

// Sets one property in each listed slot's override block.
template <class Set>
void PaintSlots(Renderer* r, const std::vector<int>& slots, Set set) {
  if (!r) return;
  MaterialPropertyBlock block;
  for (int slot : slots) {
    if (!HasSlot(r, slot)) continue;
    r->GetPropertyBlock(block, slot);
    set(block);
    r->SetPropertyBlock(block, slot);
  }
}

}  // namespace

void PaintColor(Renderer* r, const std::vector<int>& slots, const Color& color) {
  PaintSlots(r, slots, [&](MaterialPropertyBlock& b) { b.SetColor(Material::BASE_COLOR, color); });
}

void PaintTexture(Renderer* r, const std::vector<int>& slots, Texture* texture) {
  PaintSlots(r, slots, [&](MaterialPropertyBlock& b) { b.SetTexture(Material::BASE_MAP, texture); });
}

}  // namespace nk::looks
