// Lost objects: the scene's floor level and the way back to a delivery point.
#include "player/out_of_world_return.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "shop/shop_instance.h"

namespace nk {

void OutOfWorldReturn::Reflect(TypeBuilder<OutOfWorldReturn>& t) { t.Default("floorLevel", &OutOfWorldReturn::floorLevel); }

float OutOfWorldReturn::FloorLevel() {
  OutOfWorldReturn* self = Instance();
  return self ? self->floorLevel : DEFAULT_FLOOR_LEVEL;
}

bool OutOfWorldReturn::PutBack(GameObject* go) {
  ShopInstance* shop = ShopInstance::Instance();
  Transform* points = shop ? shop->ItemSpawnerParent.Get() : nullptr;
  if (!go || !points) return false;
  const Vector3 at = go->transform()->position();
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Transform* p : points->children()) {
    Vector3 d = p->position() - at;
    float flat = d.x * d.x + d.z * d.z;
    if (flat < best) {
      best = flat;
      nearest = p;
    }
  }
  if (!nearest) return false;
  go->transform()->SetPositionAndRotation(nearest->position(), nearest->rotation());
  if (auto* body = go->GetComponent<Rigidbody>()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  Log::Info("pickables", go->name() + " fell out of the world; put back at " + nearest->gameObject()->name());
  return true;
}

NK_REGISTER_COMPONENT(OutOfWorldReturn)

}  // namespace nk
