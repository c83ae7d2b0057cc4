// TriggerRingBasket: a point for each ball that enters the hoop.
#include "activities/trigger_ring_basket.h"

#include "activities/on_trigger_npc_basket.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace nk {

// Gives the linked game one point for each entering collider whose object carries the ball tag,
// then spawns the effect if one is set.
void TriggerRingBasket::Reflect(TypeBuilder<TriggerRingBasket>& t) {
  t.Field("basketManager", &TriggerRingBasket::basketManager);
  t.Field("particleEffect", &TriggerRingBasket::particleEffect);
}
NK_REGISTER_COMPONENT(TriggerRingBasket)

void TriggerRingBasket::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(BALL_TAG)) return;
  OnTriggerNPCBasket* game = basketManager.Get();
  // Without a linked game the entry has no effect at all, not even the particles.
  if (!game) return;
  game->AddPoint(1);
  // The copy takes the hoop's position but the template's own rotation.
  if (GameObject* effect = particleEffect.Get())
    gameObject()->world()->Instantiate(effect, transform()->position(), effect->transform()->rotation());
}

}  // namespace nk
