// The holder: registration as a singleton, then its object moves to the persistent scene.
#include "core/dont_destroy.h"

namespace nk {

void DontDestroy::Awake() {
  if (!RegisterSingleton()) return;
  GameObject* go = gameObject();
  if (!go->transform()->parent()) go->world()->MoveToScene(go, go->world()->PersistentScene());
}

void DontDestroy::AttachObject(GameObject* obj) {
  if (!obj || obj == gameObject()) return;
  obj->transform()->SetParent(transform(), true);
}

void AttachToDontDestroy(GameObject* obj) {
  if (DontDestroy* holder = DontDestroy::Instance()) holder->AttachObject(obj);
}

bool IsDirectChildOfDontDestroy(GameObject* obj) {
  if (!DontDestroy::HasInstance()) return false;
  Transform* p = obj->transform()->parent();
  return p && p->gameObject() == DontDestroy::Instance()->gameObject();
}

NK_REGISTER_COMPONENT(DontDestroy)

}  // namespace nk
