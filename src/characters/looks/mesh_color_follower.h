// MeshColorFollower: takes the colour of whichever of several randomizers is switched on (the
// variant a ChildRandomizer kept), once all of them have chosen at the end of the first frame.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace nk {

class MeshColorRandomizer;
class MeshRenderer;
class SkinnedMeshRenderer;

class MeshColorFollower : public Component {
  NK_COMPONENT(MeshColorFollower)

 public:
  static void Reflect(TypeBuilder<MeshColorFollower>& t);

  std::vector<Ref<MeshColorRandomizer>> colorRandomizers;
  Ref<MeshRenderer> mesh;
  Ref<SkinnedMeshRenderer> skinnedMesh;
  std::vector<int> materialIndex;

  void Start() override;

 private:
  Routine FollowAfterFirstFrame();
};

}  // namespace nk
