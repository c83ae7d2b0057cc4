// TriggerRingBasket: the hoop's scoring volume, just below the ring. Every entry of a ball is a
// point for the game of its basketball man.
#pragma once
#include "platform/core/component.h"

namespace nk {

class OnTriggerNPCBasket;

class TriggerRingBasket : public Component {
  NK_COMPONENT(TriggerRingBasket)
 public:
  static constexpr const char* BALL_TAG = "BasketBall";

  Ref<OnTriggerNPCBasket> basketManager;
  Ref<GameObject> particleEffect;  // shown at the hoop for each point; may be empty

  void OnTriggerEnter(Collider* other) override;
  static void Reflect(TypeBuilder<TriggerRingBasket>& t);
};

}  // namespace nk
