// Removal mode: aim, outline, delete.
#include "building/object_remover.h"

#include <algorithm>

#include "building/object_placer.h"
#include "building/object_selector.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/render/outline_effect.h"
#include "player/player_script.h"

namespace nk {

void ObjectRemover::Reflect(TypeBuilder<ObjectRemover>& t) {
  t.Default("cam", &ObjectRemover::cam);
  t.Field("hitLayers", &ObjectRemover::hitLayers);
  t.Default("ignoredTags", &ObjectRemover::ignoredTags);
  t.Default("maxHitDistance", &ObjectRemover::maxHitDistance);
  t.Default("removeInScreenCenter", &ObjectRemover::removeInScreenCenter);
  t.Default("shouldDisablePlacer", &ObjectRemover::shouldDisablePlacer);
  t.Default("useCustomOutlineColor", &ObjectRemover::useCustomOutlineColor);
  t.Default("outlineColor", &ObjectRemover::outlineColor);
  t.Default("Toggle_Key", &ObjectRemover::Toggle_Key);
  t.Default("Delete_key", &ObjectRemover::Delete_key);
  t.Default("itemsParent", &ObjectRemover::itemsParent);
  t.ReadOnly("isEnabled", [](const ObjectRemover* r) { return r->isEnabled; });
  t.Method("Activate", &ObjectRemover::Activate);
  t.Method("RemoveSelected", &ObjectRemover::RemoveSelected);
}

void ObjectRemover::Start() {
  if (!cam) cam = Camera::main();
  if (!cam) {
    Log::Error("ObjectRemover", "Missing Camera, please add one");
  } else {
    camT = cam->transform();
    GameObject* camObj = cam->gameObject();
    OutlineEffect* effect = camObj->GetComponent<OutlineEffect>();
    if (!effect) effect = camObj->AddComponent<OutlineEffect>();
    if (useCustomOutlineColor) effect->lineColor = outlineColor;
  }
  object_placer = GetComponent<ObjectPlacer>();
  object_selector = GetComponent<ObjectSelector>();
  if (!player) player = GetComponent<PlayerScript>();
}

void ObjectRemover::Update() {
  PlayerScript* p = player.Get();
  // Something in the hands, another view or the pause: removal mode ends.
  if (isEnabled && p && (p->IsHolding() || p->IsDisableFirstPerson)) Activate(false);
  if (Time::timeScale() == 0) return;
  if (!Toggle_Key.empty() && Input::GetActionDown(Toggle_Key)) {
    bool canStart = !p || (!p->IsHolding() && !p->IsDisableFirstPerson);
    if (isEnabled || canStart) Activate(!isEnabled);
  }
  if (!isEnabled) return;
  UpdateSelection();
  if (!Delete_key.empty() && Input::GetActionDown(Delete_key)) RemoveSelected();
}

Transform* ObjectRemover::ItemsParent() const {
  if (itemsParent) return itemsParent.Get();
  GameManager* gm = GameManager::Instance();
  return gm ? gm->WarnetItemParent.Get() : nullptr;
}

GameObject* ObjectRemover::RemovableRoot(GameObject* struck) const {
  Transform* parent = ItemsParent();
  if (!struck || !parent) return nullptr;
  for (Transform* t = struck->transform(); t; t = t->parent())
    if (t->parent() == parent) return t->gameObject();
  return nullptr;
}

void ObjectRemover::UpdateSelection() {
  Camera* c = cam.Get();
  if (!c) return;
  Ray ray = removeInScreenCenter ? Ray(c->transform()->position(), c->transform()->forward())
                                 : c->ScreenPointToRay(Input::mousePosition());
  RaycastHit hit;
  GameObject* struck = Physics::Raycast(ray.origin, ray.direction, maxHitDistance, static_cast<uint32_t>(hitLayers), &hit)
                           ? hit.gameObject()
                           : nullptr;
  GameObject* root = RemovableRoot(struck);
  if (!root) {
    ResetSelectedObject();
    return;
  }
  if (hasIgnoreTag(root->tag()) || hasIgnoreTag(struck->tag()) || root == selected_object.Get()) return;
  ResetSelectedObject();
  Outline* marker = root->AddComponent<Outline>();
  marker->useEffectColor = true;
  marker_ = marker;
  selected_object = root;
}

bool ObjectRemover::RemoveSelected() {
  GameObject* go = selected_object.Get();
  if (!go) return false;
  Log::Info("ObjectRemover", "Removed " + go->name());
  // A table leaves its set the way a carried table does, before it goes.
  if (auto* set = go->GetComponentInChildren<ComputerSetScript>(true)) set->TablePickedUp();
  ResetSelectedObject();
  gameObject()->world()->Destroy(go);
  return true;
}

void ObjectRemover::ResetSelectedObject() {
  if (Outline* m = marker_.Get()) gameObject()->world()->Destroy(m);
  marker_ = nullptr;
  selected_object = nullptr;
}

void ObjectRemover::Activate(bool val) {
  isEnabled = val;
  if (!val) {
    ResetSelectedObject();
    return;
  }
  if (!shouldDisablePlacer) return;
  if (ObjectPlacer* placer = object_placer.Get()) {
    placer->Toggle(false);
    PlayerScript* p = player.Get();
    if (p && !p->IsHolding()) placer->SetEnabled(false);
  }
  if (ObjectSelector* selector = object_selector.Get(); selector && selector->isOpen) selector->Toggle(false);
}

void ObjectRemover::SetOutlineColor(const Color& c) {
  OutlineEffect* effect = cam ? cam->gameObject()->GetComponent<OutlineEffect>() : nullptr;
  if (!effect) {
    Log::Warning("ObjectRemover", "Unable to change outline color, missing component");
    return;
  }
  effect->lineColor = c;
}

void ObjectRemover::RemoveIgnoreTag(const std::string& tag) {
  auto it = std::find(ignoredTags.begin(), ignoredTags.end(), tag);
  if (it != ignoredTags.end()) ignoredTags.erase(it);
}

bool ObjectRemover::hasIgnoreTag(const std::string& obj_tag) const {
  return std::find(ignoredTags.begin(), ignoredTags.end(), obj_tag) != ignoredTags.end();
}

NK_REGISTER_COMPONENT(ObjectRemover)

}  // namespace nk
