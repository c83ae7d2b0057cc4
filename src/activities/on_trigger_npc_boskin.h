// OnTriggerNPCBoskin: the third celebrity, Boskin, a basketball fan, who gives the café a set of
// catalogue items and thanks the player from then on.
#pragma once
#include <vector>

#include "activities/celebrity_visitor.h"

namespace nk {

class ShopItemPC;

class OnTriggerNPCBoskin : public CelebrityVisitor {
  NK_COMPONENT(OnTriggerNPCBoskin)
 public:
  std::vector<Ref<ShopItemPC>> shopItemPCs;
  std::vector<Ref<Transform>> _spawners;
  Ref<GameObject> _thankyouText;

  void UpdateCanvas() override;
  std::vector<std::string> DisplayName() const override { return {"Boskin", "Boskin"}; }
  UpdateID GiftID() const override { return UpdateID::HadiahBoskin; }
  const char* GiftSound() const override { return "basketcheer2"; }
  static void Reflect(TypeBuilder<OnTriggerNPCBoskin>& t);

 protected:
  std::vector<GameObject*> MakeGift() override;
};

}  // namespace nk
