// A paintable wall.
#include "shop/paintable_wall_script.h"

#include "core/data_manager.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "shop/paint_tint.h"

namespace nk {

void PaintableWallScript::Reflect(TypeBuilder<PaintableWallScript>& t) {
  t.Field("wallID", &PaintableWallScript::wallID);
  t.Field("appliedPaintID", &PaintableWallScript::appliedPaintID);
  t.Field("wallMesh", &PaintableWallScript::wallMesh);
  t.Default("materialIdx", &PaintableWallScript::materialIdx);
  t.ReadOnly("WallID", &PaintableWallScript::WallID);
}

void PaintableWallScript::Start() {
  // The scene's paint shows from the first frame, unless a save already put another one on.
  if (wallMesh && !wallMesh->HasPropertyBlock())
    if (DataManager* data = DataManager::Instance(); data && data->GetPaintData(appliedPaintID))
      PaintTint::Apply(wallMesh.Get(), materialIdx, data->GetPaintColor(appliedPaintID));
}

void PaintableWallScript::ApplyPaint(const Color& paintColor, const std::string& paintID) {
  PaintTint::Apply(wallMesh.Get(), materialIdx, paintColor);
  appliedPaintID = paintID;
}

Color PaintableWallScript::ShownColor() const {
  return wallMesh ? wallMesh->EffectiveColor(materialIdx, Material::BASE_COLOR) : Color::White();
}

NK_REGISTER_COMPONENT(PaintableWallScript)

}  // namespace nk
