// The basketball game: talking to the man, the turns at their throwing spots, the score and the
// prize.
#include "activities/on_trigger_npc_basket.h"

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "player/pickables_script.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {
// Runs a game as a chain of turns driven by the ball. Execute starts it, directly or through an
// ad; StartGame and MoveToNextPoint fade out and, at black, draw a spot and place ball and player
// there. A turn ends when the ball's throw event fires or when Update finds the ball put down or
// gone, and both routes meet in MoveToNextPoint, where playing_ and changingTurn_ stop one turn
// from ending twice. AddPoint raises the score in between. Once currIdx reaches Turns(),
// FinishGame gives control back and calls WinPrize.
constexpr float FADE_IN_SECONDS = 0.5f;
constexpr float FADE_OUT_SECONDS = 1.0f;
constexpr float PRIZE_MESSAGE_SECONDS = 3;

// Spots and prizes draw from this one stream, so adding or dropping a draw changes the results of
// those after it.
RandomStream& BasketDraw() { return Random::Stream("basketball"); }
}  // namespace

void TransformArrays::Reflect(TypeBuilder<TransformArrays>& t) { t.Field("positions", &TransformArrays::positions); }

void OnTriggerNPCBasket::Reflect(TypeBuilder<OnTriggerNPCBasket>& t) {
  t.Field("_textNPC", &OnTriggerNPCBasket::_textNPC);
  t.Field("basketBallItem", &OnTriggerNPCBasket::basketBallItem);
  t.Field("triggerRingBasket", &OnTriggerNPCBasket::triggerRingBasket);
  t.Field("spawnBasketBalls", &OnTriggerNPCBasket::spawnBasketBalls);
  t.Field("playerPositions", &OnTriggerNPCBasket::playerPositions);
  t.Field("playerDonePos", &OnTriggerNPCBasket::playerDonePos);
  t.Default("currIdx", &OnTriggerNPCBasket::currIdx);
  t.Field("_spawnPrizePosition", &OnTriggerNPCBasket::_spawnPrizePosition);
  t.Field("_prizePoin1", &OnTriggerNPCBasket::_prizePoin1);
  t.Field("_prizePoin2", &OnTriggerNPCBasket::_prizePoin2);
  t.Field("_prizePoin3", &OnTriggerNPCBasket::_prizePoin3);
  t.Field("_prizePoin4", &OnTriggerNPCBasket::_prizePoin4);
  t.Field("_prizePoin5", &OnTriggerNPCBasket::_prizePoin5);
  t.Default("OnPlayerTeleport", &OnTriggerNPCBasket::OnPlayerTeleport);
  t.Default("OnScore", &OnTriggerNPCBasket::OnScore);
  t.Default("OnFinishGame", &OnTriggerNPCBasket::OnFinishGame);
  t.Default("coll", &OnTriggerNPCBasket::coll);
  t.Default("totalPoint", &OnTriggerNPCBasket::totalPoint);
  t.Default("_counter", &OnTriggerNPCBasket::_counter);
  t.Method("Execute", &OnTriggerNPCBasket::Execute);
  t.Method("StartGame", &OnTriggerNPCBasket::StartGame);
  t.Method("MoveToNextPoint", &OnTriggerNPCBasket::MoveToNextPoint);
  t.Method("AddPoint", &OnTriggerNPCBasket::AddPoint);
  t.Method("FinishGame", &OnTriggerNPCBasket::FinishGame);
  t.Method("WinPrize", &OnTriggerNPCBasket::WinPrize);
}
NK_REGISTER_COMPONENT(OnTriggerNPCBasket)

void OnTriggerNPCBasket::Start() {
  if (LanguageText* text = _textNPC.Get()) text->gameObject()->SetActive(false);
  // A collider that is already set is kept. StartGame disables it and FinishGame enables it again.
  if (!coll) coll = GetComponent<Collider>();
}

std::vector<std::string> OnTriggerNPCBasket::TalkPrompt() const {
  return {"{Interact}: play basketball with the Basket Guy", "{Interact}: main basket sama Kang Basket"};
}

void OnTriggerNPCBasket::Execute() {
  // Zero means that the free game is still to be had. The first use finds 0, starts the game and
  // leaves 1; a later use finds 1, resets it to 0, goes through the ad branch and is back at 1
  // after the increment below. The counter therefore never returns to the free branch, even when
  // no ad was ready.
  if (_counter <= 0) {
    StartGame();
  } else {
    _counter = 0;
    ExternalManager* ads = ExternalManager::Instance();
    if (ads && ads->IsAdvertisementReady(AdType::Basketball)) {
      // The callback tests a Ref instead of capturing this, so it does nothing if it runs after
      // the object is destroyed.
      Ref<OnTriggerNPCBasket> self(this);
      ads->ShowInterstitial(
          [self] {
            if (self) self->StartGame();
          },
          AdType::Basketball);
    } else if (UIUtilityManager* ui = UIUtilityManager::Instance()) {
      ui->PopUpTextLanguage(ExternalManager::TEXT_ADS_UNAVAILABLE);
    }
  }
  ++_counter;
}

void OnTriggerNPCBasket::Fade(std::function<void()> atBlack) {
  if (UIUtilityManager* ui = UIUtilityManager::Instance()) {
    ui->FadeTransition(std::move(atBlack), {}, FADE_IN_SECONDS, FADE_OUT_SECONDS, Ease::InSine, Ease::InCubic);
    return;
  }
  // Without a UI manager the change of turn still happens, but before Fade returns. Callers must
  // therefore set the state that the callback depends on before they call Fade.
  atBlack();
}

int OnTriggerNPCBasket::DrawSpot() const {
  if (currIdx < 0 || currIdx >= Turns()) return 0;
  // The draw is limited to spots that both lists have, so one index serves ball and player: with 4
  // player nodes and 3 ball nodes it is 0, 1 or 2. A turn with no ball entry at all goes by the
  // player nodes alone. With no nodes the result is 0, which PlaceTurn checks against the list
  // sizes again.
  size_t count = playerPositions[static_cast<size_t>(currIdx)].positions.size();
  if (static_cast<size_t>(currIdx) < spawnBasketBalls.size())
    count = std::min(count, spawnBasketBalls[static_cast<size_t>(currIdx)].positions.size());
  return count == 0 ? 0 : BasketDraw().Range(0, static_cast<int>(count));
}

void OnTriggerNPCBasket::PlaceTurn(int a) {
  const size_t turn = static_cast<size_t>(currIdx);
  // Ball and player are checked separately, so a turn without ball nodes still moves the player. A
  // negative currIdx becomes a huge size_t and fails both tests.
  if (turn < spawnBasketBalls.size() && static_cast<size_t>(a) < spawnBasketBalls[turn].positions.size())
    SpawnBall(spawnBasketBalls[turn].positions[static_cast<size_t>(a)].Get());
  if (turn < playerPositions.size() && static_cast<size_t>(a) < playerPositions[turn].positions.size())
    TeleportPlayer(playerPositions[turn].positions[static_cast<size_t>(a)].Get());
}

void OnTriggerNPCBasket::StartGame() {
  currIdx = 0;
  totalPoint = 0;
  playing_ = true;
  // Update would otherwise see that there is no ball yet during the fade and end the first turn
  // before it began. The flag is cleared only once PlaceTurn is done.
  changingTurn_ = true;
  if (GameObject* ring = triggerRingBasket.Get()) ring->SetActive(true);
  Ref<OnTriggerNPCBasket> self(this);
  Fade([self] {
    OnTriggerNPCBasket* me = self.Get();
    if (!me) return;
    int a = me->DrawSpot();
    // Movement stays off across all the turns; FinishGame is what turns it on again, so a game
    // must end there.
    if (GameManager* gm = GameManager::Instance()) gm->SetPlayerCanMove(false);
    me->PlaceTurn(a);
    me->changingTurn_ = false;
  });
  if (Collider* c = coll.Get()) c->SetEnabled(false);
  if (GameManager* gm = GameManager::Instance())
    if (PlayerInteractScript* hands = gm->playerInteractScript.Get()) hands->ClearTriggerEvent();
}

void OnTriggerNPCBasket::SpawnBall(Transform* node) {
  ShopItemPC* item = basketBallItem.Get();
  if (!node || !item || !item->ItemTemplate) return;
  // The ball starts under its node, not under WarnetItemParent; Update takes a move to that parent
  // as the sign that it was put down.
  GameObject* ball = gameObject()->world()->Instantiate(item->ItemTemplate.Get(), node->position(), node->rotation(), node);
  ball_ = ball;
  if (auto* pickable = ball ? ball->GetComponent<PickablesScript>() : nullptr) {
    Ref<OnTriggerNPCBasket> self(this);
    Ref<GameObject> thisBall(ball);
    pickable->onThrowDestroy.AddListener([self, thisBall] {
      // Only the turn's own ball ends the turn.
      if (self && self->ball_.Get() == thisBall.Get()) self->MoveToNextPoint();
    });
  }
}

void OnTriggerNPCBasket::TeleportPlayer(Transform* node) {
  GameManager* gm = GameManager::Instance();
  FirstPersonController* fpc = gm ? gm->playerFirstPersonController.Get() : nullptr;
  if (node && fpc) {
    fpc->transform()->SetPosition(node->position());
    Vector3 e = node->eulerAngles();
    // A pitch above 180 is turned into its negative equal, so 350 becomes -10 while 20 stays 20.
    // The yaw is passed on as it is.
    fpc->SetLookAngles(e.x > 180 ? e.x - 360 : e.x, e.y);
  }
  // The turn's event fires even if the player could not be moved; a turn beyond the end of the
  // list has none.
  if (currIdx >= 0 && static_cast<size_t>(currIdx) < OnPlayerTeleport.size()) OnPlayerTeleport[static_cast<size_t>(currIdx)].Invoke();
}

void OnTriggerNPCBasket::MoveToNextPoint() {
  // The end of one turn can be reported both by the ball's event and by Update. The first call
  // sets changingTurn_, so a second one returns here and no turn is skipped.
  if (!playing_ || changingTurn_) return;
  ++currIdx;
  changingTurn_ = true;
  ball_ = nullptr;
  Ref<OnTriggerNPCBasket> self(this);
  Fade([self] {
    OnTriggerNPCBasket* me = self.Get();
    if (!me) return;
    // With 5 turns, leaving the turn at index 4 makes currIdx 5, which is no longer below 5, and
    // the game ends.
    if (me->currIdx < me->Turns()) {
      me->PlaceTurn(me->DrawSpot());
      me->changingTurn_ = false;
    } else {
      me->FinishGame();
    }
  });
}

void OnTriggerNPCBasket::Update() {
  if (!playing_ || changingTurn_) return;
  GameObject* ball = ball_.Get();
  GameManager* gm = GameManager::Instance();
  // A ball put down instead of thrown, or gone some other way, would leave the player stuck at
  // the spot: the turn ends as if it had been thrown.
  if (ball && gm && gm->WarnetItemParent && ball->transform()->parent() == gm->WarnetItemParent.Get()) {
    PlayerScript* p = gm->playerScript.Get();
    // The parent alone does not decide: a ball that is still the held object is left alone.
    // Without a player script it counts as put down.
    if (!p || p->heldObj.Get() != ball) {
      if (auto* pickable = ball->GetComponent<PickablesScript>()) pickable->SpawnDestroyParticle(false);
      gameObject()->world()->Destroy(ball);
      // Clearing the local pointer lets the test below end the turn in this same frame.
      ball = nullptr;
    }
  }
  // This also covers a turn for which no ball could be made: it passes on instead of holding the
  // player there.
  if (!ball) MoveToNextPoint();
}

void OnTriggerNPCBasket::AddPoint(int add) {
  // There is no test of playing_ here; points added before a game are wiped when StartGame resets
  // the total.
  totalPoint += add;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio({"basketcheer1", "basketcheer2", "basketcheer3"});
  OnScore.Invoke();
}

void OnTriggerNPCBasket::FinishGame() {
  if (Collider* c = coll.Get()) c->SetEnabled(true);
  if (GameObject* ring = triggerRingBasket.Get()) ring->SetActive(false);
  GameManager* gm = GameManager::Instance();
  if (Transform* done = playerDonePos.Get()) {
    if (FirstPersonController* fpc = gm ? gm->playerFirstPersonController.Get() : nullptr) {
      fpc->transform()->SetPosition(done->position());
      // Only the node's yaw is used; the view is levelled, whatever the node's tilt.
      fpc->SetLookAngles(0, done->eulerAngles().y);
    }
  }
  if (gm) gm->SetPlayerCanMove(true);
  // The state is cleared and the score stored before the event and the prize, so listeners of
  // OnFinishGame find no game under way and can read the new LastScore().
  playing_ = false;
  changingTurn_ = false;
  ball_ = nullptr;
  ++gamesFinished_;
  lastScore_ = totalPoint;
  OnFinishGame.Invoke();
  WinPrize(totalPoint);
}

const std::vector<Ref<GameObject>>* OnTriggerNPCBasket::PrizeList(int poin) const {
  switch (poin) {
    case 1: return &_prizePoin1;
    case 2: return &_prizePoin2;
    case 3: return &_prizePoin3;
    case 4: return &_prizePoin4;
    case 5: return &_prizePoin5;
    // A score of 0 ends up here too: it has a line and a sound but no prize.
    default: return nullptr;
  }
}

void OnTriggerNPCBasket::WinPrize(int poin) {
  static const std::vector<std::string>* const LINES[] = {&TEXT_0_POIN, &TEXT_1_POIN, &TEXT_2_POIN,
                                                          &TEXT_3_POIN, &TEXT_4_POIN, &TEXT_5_POIN};
  static const char* const SOUNDS[] = {"fart", "fart", "CasinoMedium", "CasinoMedium", "Celebration", "Celebration"};
  // The score indexes both tables directly, and they have entries for 0 to 5 only. A 6 returns
  // here, with no prize, sound or line.
  if (poin < 0 || poin > 5) return;
  if (const std::vector<Ref<GameObject>>* list = PrizeList(poin)) {
    // Unset entries are dropped before the draw, so it cannot land on one: a list of 5 with 2
    // unset draws an index from 0 to 2.
    std::vector<GameObject*> live;
    for (const auto& t : *list)
      if (t) live.push_back(t.Get());
    Transform* at = _spawnPrizePosition.Get();
    GameManager* gm = GameManager::Instance();
    if (!live.empty() && at) {
      GameObject* templ = live[static_cast<size_t>(BasketDraw().Range(0, static_cast<int>(live.size())))];
      GameObject* prize = gameObject()->world()->Instantiate(templ, at->position(), at->rotation());
      if (prize && gm && gm->WarnetItemParent) prize->transform()->SetParent(gm->WarnetItemParent.Get(), true);
      prize_ = prize;
    }
  }
  // Sound and line do not depend on the prize; they come even if the list is empty or the prize
  // position is unset.
  AudioManager::Play(SOUNDS[poin]);
  const std::vector<std::string>& line = *LINES[poin];
  if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpTextLanguage(line, PRIZE_MESSAGE_SECONDS);
  if (LanguageText* text = _textNPC.Get()) {
    // The man says it too, for a few seconds.
    text->stringText = line;
    text->gameObject()->SetActive(true);
    text->UpdateCurrentLanguage();
    Ref<GameObject> shown(text->gameObject());
    gameObject()->world()->tweens().DelayedCall(gameObject(), SPEECH_SECONDS, [shown] {
      if (shown) shown->SetActive(false);
    });
  }
}

}  // namespace nk
