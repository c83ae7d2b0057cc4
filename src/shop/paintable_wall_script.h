// PaintableWallScript: a wall that shows the paint last thrown at it (the scene's paint until
// then), through an override of one material slot.
#pragma once
#include <string>

#include "persistence/saved_wall_paint_data.h"
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class MeshRenderer;

class PaintableWallScript : public Component {
  NK_COMPONENT(PaintableWallScript)
 public:
  static void Reflect(TypeBuilder<PaintableWallScript>& t);

  std::string wallID;          // scene data
  std::string appliedPaintID;  // scene data: a known paint
  Ref<MeshRenderer> wallMesh;
  int materialIdx = 0;

  const std::string& WallID() const { return wallID; }
  void ApplyPaint(const Color& paintColor, const std::string& paintID);
  SavedWallPaintData GetSavedWallPaintData() const { return SavedWallPaintData(wallID, appliedPaintID); }
  // The colour the wall shows now.
  Color ShownColor() const;

  void Start() override;
};

}  // namespace nk
