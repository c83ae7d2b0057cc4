// PaintShopManager: the game scene's paint delivery — the can template and the points where
// bought or won cans appear.
#pragma once
#include <vector>

#include "core/scene_instance.h"

namespace nk {

class PaintShopManager : public SceneInstance<PaintShopManager> {
  NK_COMPONENT(PaintShopManager)
 public:
  static void Reflect(TypeBuilder<PaintShopManager>& t);

  Ref<GameObject> paintCanTemplate;  // a PaintCanScript, a PickablesScript, the tag "PaintCan"
  std::vector<Ref<Transform>> boughtPaintCanSpawnPos;

  // A delivery point drawn uniformly (the "paint" stream), or null without any.
  Transform* GetRandomSpawnPoint() const;
  // A new can of the paint at a random delivery point, among the café's items; null without a
  // template or a point.
  GameObject* DeliverCan(const std::string& paintID);
};

}  // namespace nk
