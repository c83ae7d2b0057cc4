// OnTriggerEventZumbri: the first celebrity, Zumbri, who gives the café drinking glasses.
#pragma once
#include <vector>

#include "activities/celebrity_visitor.h"

namespace nk {

class OnTriggerEventZumbri : public CelebrityVisitor {
  NK_COMPONENT(OnTriggerEventZumbri)
 public:
  std::vector<Ref<Transform>> _spawner;  // one glass at each
  Ref<GameObject> _gelasZumbri;

  std::vector<std::string> DisplayName() const override { return {"Zumbri", "Zumbri"}; }
  UpdateID GiftID() const override { return UpdateID::ZumbriGelas2; }
  const char* GiftSound() const override { return "zumbri"; }
  static void Reflect(TypeBuilder<OnTriggerEventZumbri>& t);

 protected:
  std::vector<GameObject*> MakeGift() override;
};

}  // namespace nk
