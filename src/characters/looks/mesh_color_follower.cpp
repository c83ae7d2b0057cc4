// MeshColorFollower: copies the switched-on randomizer's colour after the first frame.
#include "characters/looks/mesh_color_follower.h"

#include "characters/looks/look_paint.h"
#include "characters/looks/mesh_color_randomizer.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

void MeshColorFollower::Reflect(TypeBuilder<MeshColorFollower>& t) {
  t.Default("colorRandomizers", &MeshColorFollower::colorRandomizers);
  t.Default("mesh", &MeshColorFollower::mesh);
  t.Default("skinnedMesh", &MeshColorFollower::skinnedMesh);
  t.Default("materialIndex", &MeshColorFollower::materialIndex);
}
NK_REGISTER_COMPONENT(MeshColorFollower)

void MeshColorFollower::Start() { StartCoroutine(FollowAfterFirstFrame()); }

Routine MeshColorFollower::FollowAfterFirstFrame() {
  // The randomizers choose in their Start, which may come after this one's.
  co_await EndOfFrame();
  for (const auto& r : colorRandomizers) {
    MeshColorRandomizer* source = r.Get();
    if (!source || !source->gameObject()->activeInHierarchy()) continue;
    looks::PaintColor(looks::Target(mesh, skinnedMesh), materialIndex, source->ColorToApply());
    co_return;
  }
}

}  // namespace nk
