// Shared by the look components: which renderer a look paints, and painting listed material
// slots through per-renderer overrides so the shared materials stay as they are.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace nk {

class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
class Texture;

namespace looks {

// `mesh` when set, else `skinnedMesh`; null when neither is.
Renderer* Target(const Ref<MeshRenderer>& mesh, const Ref<SkinnedMeshRenderer>& skinnedMesh);
// Sets "_BaseColor" of each listed slot; slots the renderer lacks are skipped with a warning.
void PaintColor(Renderer* r, const std::vector<int>& slots, const Color& color);
// Sets "_BaseMap" of each listed slot, the same way.
void PaintTexture(Renderer* r, const std::vector<int>& slots, Texture* texture);
// The named stream every look draws from, so looks never reshuffle the customers' draws.
constexpr const char* STREAM = "looks";

}  // namespace looks
}  // namespace nk
