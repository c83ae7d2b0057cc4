// PlaceObjCollisionDetector: on each ghost; tells the placer whether the ghost overlaps
// something and shows it free or blocked.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Material;
class MeshRenderer;
class ObjectPlacer;

class PlaceObjCollisionDetector : public Component {
  NK_COMPONENT(PlaceObjCollisionDetector)
 public:
  static void Reflect(TypeBuilder<PlaceObjCollisionDetector>& t);

  Ref<ObjectPlacer> objPlacer;
  std::vector<Ref<MeshRenderer>> meshes;
  Ref<Material> placeableMat, unplaceableMat;

  void Start() override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  void ShowLook(Material* look);
  Ref<Material> shown_;  // the look last put on, so a lasting contact does not redo it every step
};

}  // namespace nk
