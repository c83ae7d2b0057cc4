// WishingWellSceneInstance: the wishing well beside the café. At night the items dropped into
// it gather wishing points and its statue glows brighter with them; at night the player may
// then ask for a reward, after an interstitial ad, of the tier the points reach. By day the
// well swallows items for nothing; at night an item worth -1 wipes the points.
#pragma once
#include <string>
#include <vector>

#include "core/scene_instance.h"
#include "platform/core/event.h"
#include "platform/math/math.h"

namespace nk {

class ParticleSystem;

class WishingWellSceneInstance : public SceneInstance<WishingWellSceneInstance> {
  NK_COMPONENT(WishingWellSceneInstance)
 public:
  static inline const std::vector<std::string> POPUP_TEXT_POINT = {"She likes your item, give her more",
                                                                    "Barangmu disukai oleh dia, coba berikan lebih"};
  static inline const std::vector<std::string> POPUP_TEXT_POINT2 = {"She likes this very much",
                                                                     "Barang ini disukai banget sama dia"};
  static inline const std::vector<std::string> POPUP_TEXT_NO_POINT = {"She doesn't seem to like your item...",
                                                                       "Dia tidak suka barangmu..."};
  static inline const std::vector<std::string> POPUP_TEXT_HORROR = {"??? : I DID NOT FORGET!", "??? : AKU TIDAK LUPA MAS!"};
  static inline const std::vector<std::string> POPUP_TEXT_SIANG = {
      "Your item mysteriously disappeared, try again at night?",
      "Barangmu menghilang secara misterius, coba lagi di malam hari?"};
  static inline const std::vector<std::string> POPUP_TEXT_KOSONG = {"You need to give her more than that...",
                                                                     "Barangmu disukai oleh dia, coba berikan lebih"};
  static constexpr float MESSAGE_SECONDS = 3;
  // The points from which each tier above 0 (and each statue glow) begins.
  static constexpr int TIER_POINTS[3] = {10, 20, 30};

  std::vector<Ref<GameObject>> _tier0Items, _tier1Items, _tier2Items, _tier3Items;
  std::vector<Ref<Transform>> _spawners;
  Ref<ParticleSystem> _particleWishingWell;
  std::vector<Ref<ParticleSystem>> _statueEffect;  // the glows for 10, 20 and 30 points
  Color _textColor{1, 0, 0, 1};
  Ref<GameObject> _trigger;  // the talk point, there at night only

  int CurrentPoint() const { return _currentPoint; }
  bool IsNight() const;
  bool TalkPointShown() const;
  // The reward tier for `points`: 0 to 3.
  static int TierFor(int points);
  // The glow shown for the points now: -1 for none, else 0 to 2.
  int GlowIndex() const;
  // Items that fell in since the scene started, and rewards given.
  int ItemsFallenIn() const { return itemsFallenIn_; }
  int RewardsGiven() const { return rewardsGiven_; }
  // The reward of the last request, while it exists.
  GameObject* LastReward() const { return reward_.Get(); }

  // An item worth `point` has fallen in.
  void AddPoint(int point);
  // The player asks for the reward: only at night and with points.
  void Interact();
  void RewardWishingWell();
  void CheckStatusParticle();

  void Start() override;
  static void Reflect(TypeBuilder<WishingWellSceneInstance>& t);

 private:
  void ShowTalkPoint(bool shown);
  void Message(const std::vector<std::string>& text, const Color& color);
  const std::vector<Ref<GameObject>>& TierItems(int tier) const;

  int _currentPoint = 0;
  int itemsFallenIn_ = 0;
  int rewardsGiven_ = 0;
  Ref<GameObject> reward_;
  Subscription night_, day_;
};

}  // namespace nk
