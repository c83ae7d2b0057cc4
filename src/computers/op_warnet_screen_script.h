// OPWarnetScreenScript: the café owner's own computer — the money, the open and close buttons,
// the billing list and the two rewarded-ad buttons (free money, a free decoration).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class Text;
class Image;

class OPWarnetScreenScript : public Component {
  NK_COMPONENT(OPWarnetScreenScript)
 public:
  static constexpr float FREE_MONEY = 2500000;
  static constexpr Color BUTTON_GREY{0.6f, 0.6f, 0.6f, 1};

  Ref<Text> MoneyText;
  Ref<Image> _tutupBtn;
  Ref<Image> _openBtn;
  Ref<GameObject> _selectedOpen;
  Ref<GameObject> _selectedTutup;
  Ref<GameObject> _freeMoneyBtn;
  Ref<GameObject> _freeDekorBtn;
  Ref<Transform> _dekorSpawner;
  std::vector<Ref<GameObject>> _dekorItemTemplates;
  // The panel the player sees; hidden until the operator's screen is opened.
  Ref<GameObject> _panel;
  Ref<GameObject> _rewardsLabel;  // "watch an ad for": shown only above a reward on offer

  void SetWarnetOpen(bool state);
  void SetVisualWarnetOpen(bool state);
  void SetMoneyText(float val);
  void CheckAdsButton();
  void EarnMoney();
  void EarnDekor();

  // Shows the panel (with fresh reward buttons) or hides it.
  void SetScreenOpen(bool open);
  bool IsScreenOpen() const;

  void Start() override;
  static void Reflect(TypeBuilder<OPWarnetScreenScript>& t);

 private:
  Subscription moneyChanged_, screenOpened_, opened_, closed_;
};

}  // namespace nk
