// OnTriggerNPCBasket: the basketball man by the court — his talk point and the game he runs. The
// player is put at one throwing spot per turn with one ball; each ball through the hoop scores,
// and after the last turn the man comments on the score and gives a prize for 1 to 5 points.
// The first game of a scene is free; every later one comes after an interstitial ad.
#pragma once
#include <string>
#include <vector>

#include "activities/talk_prompt.h"
#include "platform/core/component.h"
#include "platform/core/persistent_call.h"
#include "player/i_trigger_event.h"

namespace nk {

class Collider;
class LanguageText;
class ShopItemPC;

// The possible nodes of one turn.
struct TransformArrays {
  static constexpr std::string_view StaticTypeName() { return "TransformArrays"; }
  std::vector<Ref<Transform>> positions;
  static void Reflect(TypeBuilder<TransformArrays>& t);
};

class OnTriggerNPCBasket : public Component, public ITriggerEvent, public ITalkPrompt {
  NK_COMPONENT(OnTriggerNPCBasket)
 public:
  static inline const std::vector<std::string> TEXT_0_POIN = {"BASKET GUY: \"LEARN HOW TO PLAY, YOU SUCK BRO!\"",
                                                               "KANG BASKET: \"BELAJAR LAGI, CUPU BANGET LU BRO!\""};
  static inline const std::vector<std::string> TEXT_1_POIN = {"BASKET GUY: \"IS THAT ALL YOU GOT?\"",
                                                               "KANG BASKET: \"SEGINI DOANG KEMAMPUAN LU BRO?\""};
  static inline const std::vector<std::string> TEXT_2_POIN = {"BASKET GUY: \"NOT BAD BRO!\"",
                                                               "KANG BASKET: \"BOLEH JUGA LU BRO!\""};
  static inline const std::vector<std::string> TEXT_3_POIN = {"BASKET GUY: \"NICE MOVE BRO!\"",
                                                               "KANG BASKET: \"MANTAP JUGA SKILL LU BRO!\""};
  static inline const std::vector<std::string> TEXT_4_POIN = {"BASKET GUY: \"WOW, ARE YOU AN NBA PLAYER?\"",
                                                               "KANG BASKET: \"WOW LO PEMAIN NBA YA BRO?\""};
  static inline const std::vector<std::string> TEXT_5_POIN = {"BASKET GUY: \"DID YOU CHEAT BRO?\"",
                                                               "KANG BASKET: \"LO CURANG YA?\""};
  // Seconds a line stays in the man's speech text after a game.
  static constexpr float SPEECH_SECONDS = 4;

  Ref<LanguageText> _textNPC;
  Ref<ShopItemPC> basketBallItem;
  Ref<GameObject> triggerRingBasket;
  std::vector<TransformArrays> spawnBasketBalls;
  std::vector<TransformArrays> playerPositions;  // its length is the number of turns
  Ref<Transform> playerDonePos;
  int currIdx = 0;
  Ref<Transform> _spawnPrizePosition;
  std::vector<Ref<GameObject>> _prizePoin1, _prizePoin2, _prizePoin3, _prizePoin4, _prizePoin5;
  std::vector<UnityEvent> OnPlayerTeleport;
  UnityEvent OnScore;
  UnityEvent OnFinishGame;
  Ref<Collider> coll;
  int totalPoint = 0;
  int _counter = 0;

  void Execute() override;
  std::vector<std::string> TalkPrompt() const override;
  void StartGame();
  void SpawnBall(Transform* node);
  void TeleportPlayer(Transform* node);
  void MoveToNextPoint();
  void AddPoint(int add);
  void FinishGame();
  void WinPrize(int poin);

  // A game is under way (from the talk until the prize).
  bool IsPlaying() const { return playing_; }
  int Turns() const { return static_cast<int>(playerPositions.size()); }
  // This turn's ball while it exists.
  GameObject* CurrentBall() const { return ball_.Get(); }
  // The prize of the last game, while it exists.
  GameObject* LastPrize() const { return prize_.Get(); }
  // Games finished in this scene, and the last one's points.
  int GamesFinished() const { return gamesFinished_; }
  int LastScore() const { return lastScore_; }

  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<OnTriggerNPCBasket>& t);

 private:
  // Index of this turn's nodes, drawn uniformly.
  int DrawSpot() const;
  // Puts the turn's ball and player at spot `a` of turn currIdx.
  void PlaceTurn(int a);
  void Fade(std::function<void()> atBlack);
  const std::vector<Ref<GameObject>>* PrizeList(int poin) const;

  Ref<GameObject> ball_;
  Ref<GameObject> prize_;
  bool playing_ = false;
  int gamesFinished_ = 0;
  int lastScore_ = -1;
  // Between a turn's end and the next turn's ball: nothing to watch.
  bool changingTurn_ = false;
};

}  // namespace nk
