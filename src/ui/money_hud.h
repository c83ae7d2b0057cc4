// MoneyHud: the money in the corner of the walking view, kept current by the game state's
// money event ("Lp" and the money format, as everywhere).
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class Text;

class MoneyHud : public Component {
  NK_COMPONENT(MoneyHud)
 public:
  static void Reflect(TypeBuilder<MoneyHud>& t);

  Ref<Text> moneyText;

  void SetMoneyText(float money);
  void Start() override;

 private:
  Subscription moneyChanged_;
  float baseWidth_ = -1;  // the box's width in the data, its least
};

}  // namespace nk
