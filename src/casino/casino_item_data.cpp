// What a picked card pays: money (a High card then counts a play for the police) or an object
// delivered to the shop's delivery points that becomes one of the café's items.
#include "casino/casino_item_data.h"

#include "audio/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "police/police_system_manager.h"
#include "shop/poster_controller.h"
#include "shop/shop_instance.h"

namespace nk {

namespace {
// Carries out what a picked casino card pays, starting with a sound that matches the card's tier.
// A money card then adds its signed amount to the balance, while an item card copies its template
// into the world. The latest copy is kept in this per-world slot, which LastPrize reads back, so a
// newer prize replaces the older reference.
struct LastCasinoPrizeSlot {
  Ref<GameObject> prize;
};
}  // namespace

// Dangerous leaves the switch and shares the final return with a value outside the enum, so the
// result is never null.
const char* CasinoItemData::TierSound(RewardType tier) {
  switch (tier) {
    case RewardType::Low:
      return "fart";
    case RewardType::Medium:
      return "CasinoMedium";
    case RewardType::High:
      return "Celebration";
    case RewardType::Dangerous:
      break;
  }
  return "drama";
}

void CasinoItemData::GetReward() const { AudioManager::Play(TierSound(_rewardType)); }

void CasinoMoneyItemData::GetReward() const {
  // The sound comes before the checks, so it plays even when there is no GameManager to pay.
  CasinoItemData::GetReward();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // A losing card needs no branch of its own: 3000000 with a reward of -500000 becomes 2500000.
  gm->SetMoney(gm->Money() + _moneyReward);
  // The count reads the money after the win.
  if (_rewardType == RewardType::High && gm->policeManager) gm->policeManager->AddMainCount();
}

void CasinoPCItemData::GetReward() const {
  CasinoItemData::GetReward();
  GameObject* templ = _prize.Get();
  World* world = World::CurrentOrNull();
  // Without a template or a world only the sound is left of the reward.
  if (!templ || !world) return;
  ShopInstance* shop = ShopInstance::Instance();
  Transform* at = shop ? shop->GetRandomSpawner() : nullptr;
  // With no shop or no spawner the prize appears at the world's origin instead of being lost.
  Vector3 pos = at ? at->position() : Vector3{0, 0, 0};
  GameObject* copy = world->Instantiate(templ, pos, templ->transform()->rotation());
  GameManager* gm = GameManager::Instance();
  if (gm && gm->WarnetItemParent) copy->transform()->SetParent(gm->WarnetItemParent.Get(), true);
  // Only a prize with a PosterController gets a random poster. High draws from the rare ones, and
  // the other tiers draw from the common ones.
  if (auto* poster = copy->GetComponentInChildren<PosterController>(true)) {
    DataManager* data = DataManager::Instance();
    if (data)
      poster->SetPosterID(_rewardType == RewardType::High ? data->GetRandomRarePosterID()
                                                          : data->GetRandomCommonPosterID());
  }
  world->Slot<LastCasinoPrizeSlot>().prize = copy;
}

GameObject* CasinoPCItemData::LastPrize() {
  World* world = World::CurrentOrNull();
  return world ? world->Slot<LastCasinoPrizeSlot>().prize.Get() : nullptr;
}

// The base class has no Reflect, so each card type registers the inherited _rewardType itself.
void CasinoMoneyItemData::Reflect(TypeBuilder<CasinoMoneyItemData>& t) {
  t.Field("_rewardType", &CasinoMoneyItemData::_rewardType);
  t.Field("_moneyReward", &CasinoMoneyItemData::_moneyReward);
}

void CasinoPCItemData::Reflect(TypeBuilder<CasinoPCItemData>& t) {
  t.Field("_rewardType", &CasinoPCItemData::_rewardType);
  t.Field("_prize", &CasinoPCItemData::_prize);
  t.Field("_picture", &CasinoPCItemData::_picture);
}

NK_REGISTER_ASSET(CasinoMoneyItemData)
NK_REGISTER_ASSET(CasinoPCItemData)

}  // namespace nk
