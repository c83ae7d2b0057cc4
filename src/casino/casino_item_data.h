// The casino's card definitions: a money card adds (or takes) an amount, an item card gives an
// object for the café. Each card of a deck is one place the player may pick.
#pragma once
#include <string>

#include "casino/casino_types.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"

namespace nk {

class CasinoItemData : public Asset {
 public:
  RewardType _rewardType = RewardType::Low;
  RewardType GetRewardType() const { return _rewardType; }
  // Plays the tier's sound and hands the prize over.
  virtual void GetReward() const;
  // The sound of a tier: "fart", "CasinoMedium", "Celebration" or "drama".
  static const char* TierSound(RewardType tier);
};

class CasinoMoneyItemData : public CasinoItemData {
  NK_ASSET(CasinoMoneyItemData)
 public:
  float _moneyReward = 0;  // negative for a card that loses money
  float MoneyReward() const { return _moneyReward; }
  void GetReward() const override;
  static void Reflect(TypeBuilder<CasinoMoneyItemData>& t);
};

class CasinoPCItemData : public CasinoItemData {
  NK_ASSET(CasinoPCItemData)
 public:
  Ref<GameObject> _prize;  // the template copied into the café
  std::string _picture;    // the sprite on the card's face
  void GetReward() const override;
  // The copy made by the last reward, while it exists (for the console and tests).
  static GameObject* LastPrize();
  static void Reflect(TypeBuilder<CasinoPCItemData>& t);
};

}  // namespace nk
