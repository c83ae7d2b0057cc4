// A paint can and its one impact on a wall.
#include "shop/paint_can_script.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/mesh_renderer.h"
#include "player/pickables_script.h"
#include "quests/quest_manager.h"
#include "shop/paint_tint.h"
#include "shop/paintable_wall_script.h"
#include "shop/wall_manager.h"

namespace nk {

void PaintCanScript::Reflect(TypeBuilder<PaintCanScript>& t) {
  t.Default("_paintID", &PaintCanScript::_paintID);
  t.Field("paintCanMesh", &PaintCanScript::paintCanMesh);
  t.Default("materialIdx", &PaintCanScript::materialIdx);
  t.ReadOnly("isUsed", [](const PaintCanScript* c) { return c->isUsed; });
  t.Property("PaintID", &PaintCanScript::PaintID, &PaintCanScript::SetPaintID);
}

void PaintCanScript::Start() {
  if (!_paintID.empty()) SetPaintData();
}

void PaintCanScript::SetPaintID(const std::string& id) {
  _paintID = id;
  SetPaintData();
}

void PaintCanScript::SetPaintData() {
  DataManager* data = DataManager::Instance();
  if (!data || !paintCanMesh) return;
  PaintTint::Apply(paintCanMesh.Get(), materialIdx, data->GetPaintColor(_paintID));
}

void PaintCanScript::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  // The wall's collider may sit on a child of the tagged object.
  if (other && !other->CompareTag(WALL_TAG) && collision.collider && collision.collider->gameObject()->CompareTag(WALL_TAG))
    other = collision.collider->gameObject();
  if (!other || !other->CompareTag(WALL_TAG) || isUsed) return;
  isUsed = true;
  if (auto* wall = other->GetComponent<PaintableWallScript>()) {
    DataManager* data = DataManager::Instance();
    // A can whose paint the catalogue lost leaves the wall as it is.
    if (data && data->GetPaintData(_paintID)) {
      wall->ApplyPaint(data->GetPaintColor(_paintID), _paintID);
      AudioManager::Play("paintSplash");
    }
    const auto& quest = WallManager::QUEST_WALLS_ID;
    if (std::find(quest.begin(), quest.end(), wall->WallID()) != quest.end())
      if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(QUEST_ID, 1);
  }
  if (auto* pickable = GetComponent<PickablesScript>()) pickable->SpawnDestroyParticle(false);
  gameObject()->world()->Destroy(gameObject());
}

NK_REGISTER_COMPONENT(PaintCanScript)

}  // namespace nk
