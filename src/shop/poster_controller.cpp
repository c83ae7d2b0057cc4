// Posters by id.
#include "shop/poster_controller.h"

#include "audio/audio_manager.h"
#include "core/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace nk {

void PosterController::Reflect(TypeBuilder<PosterController>& t) {
  t.Default("_posterID", &PosterController::_posterID);
  t.Default("_materialChildIndex", &PosterController::_materialChildIndex);
  t.Default("_isSpecial", &PosterController::_isSpecial);
  t.Default("_specialPosterID", &PosterController::_specialPosterID);
  t.Field("_posterMeshRenderer", &PosterController::_posterMeshRenderer);
  t.Property("PosterID", &PosterController::PosterID, &PosterController::SetPosterID);
  t.Property("IsSpecial", &PosterController::IsSpecial, &PosterController::SetIsSpecial);
  t.Property("SpecialPosterID", &PosterController::SpecialPosterID, &PosterController::SetSpecialPosterID);
  t.Method("ChangeTextureWhenPlaced", &PosterController::ChangeTextureWhenPlaced);
}

void PosterController::Start() {
  // A poster copied from its template shows the template's id until someone gives it another.
  SetPosterID(_posterID);
}

void PosterController::SetPosterID(const std::string& id) {
  _posterID = id;
  DataManager* data = DataManager::Instance();
  SetPosterTexture(data ? data->GetPosterTexture(id) : nullptr);
}

void PosterController::SetPosterTexture(Texture* poster) {
  MeshRenderer* mesh = _posterMeshRenderer.Get();
  if (!mesh) return;
  std::vector<Material*> own = mesh->materials();
  if (_materialChildIndex < 0 || _materialChildIndex >= static_cast<int>(own.size())) {
    Log::Warning("PosterController", gameObject()->name() + ": no material slot " + std::to_string(_materialChildIndex));
    return;
  }
  own[static_cast<size_t>(_materialChildIndex)]->SetTexture(Material::BASE_MAP, poster);
}

Texture* PosterController::ShownTexture() const {
  MeshRenderer* mesh = _posterMeshRenderer.Get();
  return mesh ? mesh->EffectiveTexture(_materialChildIndex) : nullptr;
}

void PosterController::ChangeTextureWhenPlaced(bool isDrama) {
  SetPosterID(_specialPosterID);
  if (isDrama) AudioManager::Play("drama");
}

NK_REGISTER_COMPONENT(PosterController)

}  // namespace nk
