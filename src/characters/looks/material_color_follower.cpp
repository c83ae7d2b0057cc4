// MaterialColorFollower: copies a slot's shown colour onto its own slots after the first frame.
#include "characters/looks/material_color_follower.h"

#include "characters/looks/look_paint.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

void MaterialColorFollower::Reflect(TypeBuilder<MaterialColorFollower>& t) {
  t.Field("source", &MaterialColorFollower::source);
  t.Default("sourceIndex", &MaterialColorFollower::sourceIndex);
  t.Field("mesh", &MaterialColorFollower::mesh);
  t.Default("materialIndex", &MaterialColorFollower::materialIndex);
  t.Method("Follow", &MaterialColorFollower::Follow);
}
NK_REGISTER_COMPONENT(MaterialColorFollower)

void MaterialColorFollower::Start() { StartCoroutine(FollowAfterFirstFrame()); }

Routine MaterialColorFollower::FollowAfterFirstFrame() {
  co_await EndOfFrame();
  Follow();
}

void MaterialColorFollower::Follow() {
  MeshRenderer* from = source.Get();
  if (!from) return;
  if (sourceIndex < 0 || sourceIndex >= from->materialCount()) {
    Log::Warning("looks", gameObject()->name() + ": the followed renderer has no such material slot");
    return;
  }
  looks::PaintColor(mesh.Get(), materialIndex, from->EffectiveColor(sourceIndex));
}

}  // namespace nk
