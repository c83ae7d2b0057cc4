// The rival café's door.
#include "shop/pintu_warnet_musang_script.h"

#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/collider.h"

namespace nk {

void DoorSpawnData::Reflect(TypeBuilder<DoorSpawnData>& t) {
  t.Field("ObjectID", &DoorSpawnData::ObjectID);
  t.Field("ObjectPos", &DoorSpawnData::ObjectPos);
  t.Default("ObjectRot", &DoorSpawnData::ObjectRot);
}

void PintuWarnetMusangScript::Reflect(TypeBuilder<PintuWarnetMusangScript>& t) {
  t.Field("hitToBreak", &PintuWarnetMusangScript::hitToBreak);
  t.Field("doors", &PintuWarnetMusangScript::doors);
  t.Field("hitParticle", &PintuWarnetMusangScript::hitParticle);
  t.Field("destroyParticle", &PintuWarnetMusangScript::destroyParticle);
  t.Field("doorHitSound", &PintuWarnetMusangScript::doorHitSound);
  t.Field("doorBreakSound", &PintuWarnetMusangScript::doorBreakSound);
  t.Field("_objectsToSpawn", &PintuWarnetMusangScript::_objectsToSpawn);
  t.ReadOnly("maxHealth", [](const PintuWarnetMusangScript* d) { return d->maxHealth; });
  t.Property("CurrHealth", &PintuWarnetMusangScript::CurrHealth, &PintuWarnetMusangScript::SetCurrHealth);
  t.Method("Initialize", &PintuWarnetMusangScript::Initialize);
  t.Method("HitDoor", &PintuWarnetMusangScript::HitDoor);
}

int PintuWarnetMusangScript::ShownStage() const {
  for (size_t i = 0; i < doors.size(); ++i)
    if (doors[i] && doors[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void PintuWarnetMusangScript::SetCurrHealth(float h) {
  _currHealth = h;
  for (const auto& d : doors)
    if (d) d->SetActive(false);
  const float m = maxHealth;
  int stage = h > m * 2 / 3 ? INTACT : h > m / 3 ? DAMAGED : h > 0 ? HEAVILY_DAMAGED : BROKEN;
  if (stage < static_cast<int>(doors.size()) && doors[static_cast<size_t>(stage)])
    doors[static_cast<size_t>(stage)]->SetActive(true);
  if (h > 0) return;
  if (Collider* c = coll.Get()) c->SetEnabled(false);
  // Walkers may go through the doorway too.
  if (auto* obstacle = GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
  if (SaveLoadDataManager* s = SaveLoadDataManager::Instance(); s && s->GetPlayerSaveData())
    s->GetPlayerSaveData()->IsWarnetRivalDestroyed = true;
}

void PintuWarnetMusangScript::Initialize() {
  if (!coll) coll = GetComponent<Collider>();
  if (!sfx) sfx = GetComponent<AudioSource>();
  maxHealth = hitToBreak;
  SetCurrHealth(hitToBreak);
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  if (s && s->GetPlayerSaveData() && s->GetPlayerSaveData()->IsWarnetRivalDestroyed) SetCurrHealth(0);
}

void PintuWarnetMusangScript::HitDoor(float dmg) {
  // A broken door has no collider to be struck; a call from elsewhere changes nothing.
  if (IsBroken()) return;
  SetCurrHealth(_currHealth - dmg);
  World& world = *gameObject()->world();
  AudioSource* source = sfx.Get();
  if (!IsBroken()) {
    if (GameObject* fx = hitParticle.Get()) world.Instantiate(fx, transform()->position(), fx->transform()->rotation());
    if (source && doorHitSound) source->PlayOneShot(doorHitSound.Get());
    return;
  }
  if (GameObject* fx = destroyParticle.Get()) world.Instantiate(fx, transform()->position(), fx->transform()->rotation());
  if (source && doorBreakSound) source->PlayOneShot(doorBreakSound.Get());
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  if (!s || s->IsUpdateCompleted(UpdateID::WarnetRival)) return;
  GameManager* gm = GameManager::Instance();
  DataManager* data = DataManager::Instance();
  for (const DoorSpawnData& entry : _objectsToSpawn) {
    BuildItem* item = data ? data->GetBuildItemTemplate(entry.ObjectID) : nullptr;
    if (!item || !item->Template) continue;
    world.Instantiate(item->Template.Get(), entry.ObjectPos, entry.ObjectRot,
                      gm && gm->WarnetItemParent ? gm->WarnetItemParent.Get() : nullptr);
  }
  s->AddUpdateCompleted(UpdateID::WarnetRival, false);
}

NK_REGISTER_COMPONENT(PintuWarnetMusangScript)

}  // namespace nk
