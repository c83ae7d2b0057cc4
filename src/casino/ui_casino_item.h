// UICasinoItem: one card of the casino's window — its tier's background, its face (an amount
// with stacked money pictures, or a prize's picture), its back when turned, and its button.
#pragma once
#include <functional>
#include <string>

#include "casino/casino_types.h"
#include "platform/core/component.h"

namespace nk {

class Image;
class Text;

class UICasinoItem : public Component {
  NK_COMPONENT(UICasinoItem)
 public:
  Ref<Image> _backgroundImage;
  Ref<GameObject> _back;  // shown while the card lies face down
  Ref<GameObject> _sparkle;
  Ref<GameObject> _moneyGroup;
  Ref<GameObject> _smallMoney, _mediumMoney, _highMoney, _loseMoney;
  Ref<Text> _moneyText;
  Ref<GameObject> _itemGroup;
  Ref<Image> _pcImage;
  Ref<Image> _buttonImage;

  // What picking the card pays (its definition's reward), and that definition's asset id.
  std::function<void()> OnChoose;
  std::string definitionId;

  // Button off, every money picture hidden.
  void Initialize();
  void SetCasinoType(CasinoType type);
  void SetBackgroundImage(const std::string& sprite);
  void SetSparkle(bool on);
  void HideItem(bool faceDown);
  void EnableButtons(bool on);
  void SetMoneyImage(RewardType tier);
  void SetMoneyText(float amount);
  void SetPCImage(const std::string& sprite);
  void ChooseThisCasinoItem();

  bool IsFaceDown() const;
  bool IsButtonEnabled() const;

  void Awake() override;
  static void Reflect(TypeBuilder<UICasinoItem>& t);
};

}  // namespace nk
