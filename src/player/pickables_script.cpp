// Pickables: disposal in trash, recycle and wishing-well areas, the timed vanish after a throw,
// and the save file's name for a placed object.
#include "player/pickables_script.h"

#include "activities/wishing_well_scene_instance.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "player/entity_enum_flag.h"
#include "player/out_of_world_return.h"
#include "quests/quest_manager.h"

namespace nk {

namespace {
constexpr const char* TRASH_AREA_TAG = "TrashArea";

// Saved objects carry their build item's name from the first save on.
[[maybe_unused]] const bool savedNameHook = [] {
  SaveLoadDataManager::buildItemNameOf = &PickablesScript::SavedNameOf;
  return true;
}();
}  // namespace

void PickablesScript::Reflect(TypeBuilder<PickablesScript>& t) {
  t.Field("itemToPlace", &PickablesScript::itemToPlace);
  t.Field("Shopitem", &PickablesScript::Shopitem);
  t.Field("positionOnCam", &PickablesScript::positionOnCam);
  t.Field("rotationOnCam", &PickablesScript::rotationOnCam);
  t.Field("trashedEffect", &PickablesScript::trashedEffect);
  t.Default("destroyOnThrowDelay", &PickablesScript::destroyOnThrowDelay);
  t.Default("onThrowDestroy", &PickablesScript::onThrowDestroy);
  t.Field("_isTrash", &PickablesScript::_isTrash);
  t.Property("IsPartOfSet", &PickablesScript::IsPartOfSet, &PickablesScript::SetIsPartOfSet);
  t.Method("Thrown", &PickablesScript::Thrown);
  t.Method("SpawnDestroyParticle", &PickablesScript::SpawnDestroyParticle);
}

std::string PickablesScript::SavedNameOf(GameObject* go) {
  if (!go) return {};
  auto* p = go->GetComponent<PickablesScript>();
  if (p && p->itemToPlace) return p->itemToPlace->id();
  return go->name();
}

void PickablesScript::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(TRASH_AREA_TAG)) return;
  entityEnumFlag = other->GetComponent<EntityEnumFlag>();
}

void PickablesScript::OnTriggerStay(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(TRASH_AREA_TAG)) return;
  isInTrashArea = true;
}

void PickablesScript::OnTriggerExit(Collider* other) {
  // A destroyed area reports no collider; its flag has gone with it.
  bool leftArea = other ? other->gameObject()->CompareTag(TRASH_AREA_TAG) : !entityEnumFlag;
  if (!leftArea) return;
  entityEnumFlag = nullptr;
  isInTrashArea = false;
  timer = 0;
}

void PickablesScript::Update() {
  if (!disposed_ && transform()->position().y < OutOfWorldReturn::FloorLevel()) OutOfWorldReturn::PutBack(gameObject());
  if (disposed_ || !isInTrashArea || !entityEnumFlag) return;
  GameManager* gm = GameManager::Instance();
  timer += Time::deltaTime();
  if (!gm || timer < gm->trashPartsDuration) return;
  Dispose();
}

void PickablesScript::Dispose() {
  disposed_ = true;
  GameManager* gm = GameManager::Instance();
  SpawnDestroyParticle(true);
  switch (entityEnumFlag->GetEntityEnum()) {
    case EntityEnum::WishingWell:
      if (WishingWellSceneInstance* well = WishingWellSceneInstance::Instance())
        well->AddPoint(itemToPlace ? itemToPlace->wishingWellPoint : 0);
      break;
    case EntityEnum::RecycleArea:
      if (gm) gm->RecycleItem(Shopitem.Get());
      break;
    default:
      break;
  }
  gameObject()->world()->Destroy(gameObject());
  if (_isTrash)
    if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(std::string(QuestManager::QUEST_STORY_4_ID), 1);
}

void PickablesScript::Thrown() {
  if (destroyOnThrowDelay == -1) return;
  Ref<PickablesScript> self(this);
  gameObject()->world()->tweens().DelayedCall(gameObject(), destroyOnThrowDelay, [self] {
    if (!self || self->disposed_) return;
    self->disposed_ = true;
    self->SpawnDestroyParticle(false);
    self->onThrowDestroy.Invoke();
    if (self) self->gameObject()->world()->Destroy(self->gameObject());
  });
}

void PickablesScript::SpawnDestroyParticle(bool onGround) {
  if (!trashedEffect) return;
  Vector3 p = transform()->position();
  if (onGround) p.y = 0.1f;
  GameObject* templ = trashedEffect.Get();
  gameObject()->world()->Instantiate(templ, p, templ->transform()->rotation());
}

NK_REGISTER_COMPONENT(PickablesScript)

}  // namespace nk
