// OnTriggerNPCPrisoner: a fellow prisoner in the jail who helps the player escape — for a price
// (a base plus a share of the money) or, for the ad prisoner, for watching a rewarded ad.
#pragma once
#include "platform/core/component.h"
#include "player/i_trigger_event.h"

namespace nk {

class Collider;
class LanguageText;

class OnTriggerNPCPrisoner : public Component, public ITriggerEvent {
  NK_COMPONENT(OnTriggerNPCPrisoner)
 public:
  Ref<LanguageText> text;
  Ref<Collider> coll;
  bool _isAds = false;

  void Execute() override;
  // At every jailing: usable again, shown or hidden by the ad's readiness, the offer said.
  void Reset();
  void CheckAds();
  bool IsUsable() const;

  void Awake() override;
  void Start() override;
  static void Reflect(TypeBuilder<OnTriggerNPCPrisoner>& t);
};

}  // namespace nk
