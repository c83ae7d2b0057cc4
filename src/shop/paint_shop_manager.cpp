// Paint delivery.
#include "shop/paint_shop_manager.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shop/paint_can_script.h"

namespace nk {

void PaintShopManager::Reflect(TypeBuilder<PaintShopManager>& t) {
  t.Field("paintCanTemplate", &PaintShopManager::paintCanTemplate);
  t.Field("boughtPaintCanSpawnPos", &PaintShopManager::boughtPaintCanSpawnPos);
}

Transform* PaintShopManager::GetRandomSpawnPoint() const {
  if (boughtPaintCanSpawnPos.empty()) return nullptr;
  int i = Random::Stream("paint").Range(0, static_cast<int>(boughtPaintCanSpawnPos.size()));
  return boughtPaintCanSpawnPos[static_cast<size_t>(i)].Get();
}

GameObject* PaintShopManager::DeliverCan(const std::string& paintID) {
  Transform* point = GetRandomSpawnPoint();
  GameObject* templ = paintCanTemplate.Get();
  if (!point || !templ) {
    Log::Warning("paint", std::string("cannot deliver a can: ") + (templ ? "no delivery point" : "no can template"));
    return nullptr;
  }
  GameObject* can = gameObject()->world()->Instantiate(templ, point->position(), point->rotation());
  if (!can) return nullptr;
  if (auto* script = can->GetComponent<PaintCanScript>()) script->SetPaintID(paintID);
  GameManager* gm = GameManager::Instance();
  if (gm && gm->WarnetItemParent) can->transform()->SetParent(gm->WarnetItemParent.Get(), true);
  return can;
}

NK_REGISTER_COMPONENT(PaintShopManager)

}  // namespace nk
