// MaterialColorFollower: a limb that wears what another renderer shows — sleeves the shirt's
// colour, legs the trousers' — whatever chose it (a palette set, a plain material). It copies
// once, after the first frame, when every look has chosen.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace nk {

class MeshRenderer;

class MaterialColorFollower : public Component {
  NK_COMPONENT(MaterialColorFollower)

 public:
  static void Reflect(TypeBuilder<MaterialColorFollower>& t);

  // Whose colour: that renderer's slot `sourceIndex` as it is shown.
  Ref<MeshRenderer> source;
  int sourceIndex = 0;
  // Painted: these slots of `mesh`.
  Ref<MeshRenderer> mesh;
  std::vector<int> materialIndex;

  // Copies the colour now.
  void Follow();

  void Start() override;

 private:
  Routine FollowAfterFirstFrame();
};

}  // namespace nk
