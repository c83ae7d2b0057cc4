// The story's chapters, their cutscenes and the mayor's pay point.
#include "story/story_manager.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/ease.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/player_interact_script.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {

// Runs the story's cutscenes as a sequence of phases and keeps the scene in step with the chapter.
// StartCutscene fades to black, BeginSteps puts everyone in place, NextLine moves through the
// lines, and ToEndFade leads to EndSteps, which gives control back and passes the quest to
// CompleteQuest. The fades finish through callbacks, so _serial and _phase let a late one see that
// its moment has passed. SetInitialStates lays out a chapter without playing anything.
// OnTriggerPayMoney charges its price and reports through onPaid, which moves the first chapter
// on.
const std::string STORY_CH1(QuestManager::QUEST_STORY_1_ID);
const std::string STORY_CH2(QuestManager::QUEST_STORY_2_ID);
const std::string STORY_CH3(QuestManager::QUEST_STORY_3_ID);
const std::string STORY_CH4(QuestManager::QUEST_STORY_4_ID);

// Accepts null, and calls SetActive only when the object's own flag would change, so it can be
// repeated freely.
void StoryShow(GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// With no UI manager, atBlack runs before this returns. Callers must therefore have set the phase,
// the serial and the current cutscene beforehand.
void StoryFade(std::function<void()> atBlack, float in, float out) {
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->FadeTransition(std::move(atBlack), {}, in, out, Ease::InSine, Ease::InCubic);
  else
    atBlack();
}

}  // namespace

// ---------------------------------------------------------------- data

void CutsceneDialogue::Reflect(TypeBuilder<CutsceneDialogue>& t) {
  t.Field("en", &CutsceneDialogue::en);
  t.Field("id", &CutsceneDialogue::id);
  t.Field("duration", &CutsceneDialogue::duration);
}

void CutsceneStuff::Reflect(TypeBuilder<CutsceneStuff>& t) {
  t.Field("questID", &CutsceneStuff::questID);
  t.Default("beginCutsceneFadeToBlackDur", &CutsceneStuff::beginCutsceneFadeToBlackDur);
  t.Default("beginCutsceneFadeInDur", &CutsceneStuff::beginCutsceneFadeInDur);
  t.Default("endCutsceneFadeToBlackDur", &CutsceneStuff::endCutsceneFadeToBlackDur);
  t.Default("endCutsceneFadeInDur", &CutsceneStuff::endCutsceneFadeInDur);
  t.Field("dialogues", &CutsceneStuff::dialogues);
  t.Field("npcToMove", &CutsceneStuff::npcToMove);
  t.Field("playerCutscenePos", &CutsceneStuff::playerCutscenePos);
  t.Field("npcCutscenePos", &CutsceneStuff::npcCutscenePos);
  t.Field("playerDonePos", &CutsceneStuff::playerDonePos);
  t.Field("npcDonePos", &CutsceneStuff::npcDonePos);
}
NK_REGISTER_COMPONENT(CutsceneStuff)

float CutsceneStuff::TotalDuration() const {
  float sum = 0;
  // A negative duration counts as zero: lines of 3, -1 and 2 seconds total 5.
  for (const CutsceneDialogue& d : dialogues) sum += std::max(0.0f, d.duration);
  return sum;
}

// ---------------------------------------------------------------- the pay point

void OnTriggerPayMoney::Reflect(TypeBuilder<OnTriggerPayMoney>& t) {
  t.Field("moneyCost", &OnTriggerPayMoney::moneyCost);
  t.Default("alsoUsePercentage", &OnTriggerPayMoney::alsoUsePercentage);
  t.Default("moneyCostPercent", &OnTriggerPayMoney::moneyCostPercent);
  t.Field("_progressText", &OnTriggerPayMoney::_progressText);
  t.Field("_payText", &OnTriggerPayMoney::_payText);
  t.Field("_progressParent", &OnTriggerPayMoney::_progressParent);
  t.Default("_money", &OnTriggerPayMoney::_money);
  t.Method("Execute", &OnTriggerPayMoney::Execute);
  t.Method("DisableAndClearTriggerInteract", &OnTriggerPayMoney::DisableAndClearTriggerInteract);
}
NK_REGISTER_COMPONENT(OnTriggerPayMoney)

void OnTriggerPayMoney::OnEnable() { ComputePrice(); }

// Runs on enabling, and the price then stands until the next call, even if the money changes
// meanwhile. With a fixed cost of 50000, 10 percent and 200000 in hand, it comes to 50000 + 20000
// = 70000. Without a GameManager the fixed part alone is asked.
void OnTriggerPayMoney::ComputePrice() {
  GameManager* gm = GameManager::Instance();
  _money = moneyCost;
  if (alsoUsePercentage && gm) _money += gm->Money() * moneyCostPercent / 100;
  if (LanguageText* label = _payText.Get()) {
    const std::string price = "Lp" + TextFormat::CurrencyDigit(_money);
    // Both languages get the same text, since the label is nothing but the amount.
    label->stringText = {price, price};
    label->UpdateCurrentLanguage();
  }
  // Back to the unpaid look, undoing what an earlier Execute switched.
  for (const Ref<GameObject>& go : _progressText) StoryShow(go.Get(), false);
  StoryShow(_progressParent.Get(), true);
}

void OnTriggerPayMoney::Execute() {
  GameManager* gm = GameManager::Instance();
  // Hidden once paid: a press still on its way charges nothing twice.
  if (!gm || !gameObject()->activeInHierarchy() || gm->Money() < _money) return;
  // Charges the price worked out by ComputePrice, the one on the label. Holding exactly that
  // amount is enough.
  gm->SetMoney(gm->Money() - _money);
  ++_payments;
  AudioManager::Play("cash");
  for (const Ref<GameObject>& go : _progressText) StoryShow(go.Get(), true);
  StoryShow(_progressParent.Get(), false);
  // Comes last because the story's listener deactivates this very object; by then the money and
  // the display are settled.
  onPaid.Invoke();
}

// The player may still hold this point as the current trigger event, so hiding it goes together
// with clearing that.
void OnTriggerPayMoney::DisableAndClearTriggerInteract() {
  StoryShow(gameObject(), false);
  GameManager* gm = GameManager::Instance();
  if (PlayerInteractScript* hands = gm ? gm->playerInteractScript.Get() : nullptr) hands->ClearTriggerEvent();
}

// ---------------------------------------------------------------- the story

void StoryManager::Reflect(TypeBuilder<StoryManager>& t) {
  t.Field("startingQuestCutscenes", &StoryManager::startingQuestCutscenes);
  t.Default("canSkip", &StoryManager::canSkip);
  t.Field("finishQuestCutscenes", &StoryManager::finishQuestCutscenes);
  t.Field("mayor", &StoryManager::mayor);
  t.Field("mayorQuestInteractionTrigger", &StoryManager::mayorQuestInteractionTrigger);
  t.Field("mayorPayTrigger", &StoryManager::mayorPayTrigger);
  t.Field("mayorIdlePos", &StoryManager::mayorIdlePos);
  t.Field("polisi", &StoryManager::polisi);
  t.Field("polisiQuestInteractionTrigger", &StoryManager::polisiQuestInteractionTrigger);
  t.Field("polisiIdlePos", &StoryManager::polisiIdlePos);
  t.Field("pintuGedungSebelah", &StoryManager::pintuGedungSebelah);
  t.Default("trashToClean", &StoryManager::trashToClean);
  t.Method("Skip", &StoryManager::Skip);
  t.Method("NextLine", &StoryManager::NextLine);
}
NK_REGISTER_COMPONENT(StoryManager)

void StoryManager::Start() {
  // The listeners below capture a Ref in place of `this`, and do nothing once the manager is gone.
  Ref<StoryManager> self(this);
  if (OnTriggerPayMoney* pay = mayorPayTrigger.Get())
    paid_ = Subscription(pay->onPaid, [self] {
      StoryManager* s = self.Get();
      if (!s) return;
      if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(STORY_CH1, 1);
      // While the first chapter runs, the pay point stands in for the mayor's talk point. Payment
      // swaps them back, matching what SetInitialStates shows for a completed chapter.
      s->SetTalkPoint(s->mayorQuestInteractionTrigger.Get(), true);
      if (OnTriggerPayMoney* p = s->mayorPayTrigger.Get()) p->DisableAndClearTriggerInteract();
    });
  if (QuestManager* q = QuestManager::Instance())
    finish_ = Subscription(q->OnQuestFinish, [self](const std::string& id) {
      if (StoryManager* s = self.Get()) s->Check(id);
    });
}

// Of the finished quests, only the third chapter is claimed from here, with its ending started
// straight away. One that is already claimed is ignored, so a repeated event does not play the
// ending again.
void StoryManager::Check(const std::string& id) {
  if (id != STORY_CH3) return;
  QuestManager* q = QuestManager::Instance();
  if (!q || q->IsCompletedQuestClaimed(id)) return;
  q->ClaimCompletedQuest(id);
  StartEndingCutscene(id);
}

// An index past the end gives null, which Place ignores: with too few spots, a character stays
// where he was.
Transform* StoryManager::IdleOf(const std::vector<Ref<Transform>>& spots, size_t i) const {
  return i < spots.size() ? spots[i].Get() : nullptr;
}

void StoryManager::SetTalkPoint(OnTriggerEnterNPCQuest* point, bool shown) {
  if (point) StoryShow(point->gameObject(), shown);
}

void StoryManager::SetQuestBubble(NPCMayorScript* who, bool shown) {
  if (NPCQuestScript* giver = who ? who->questScript.Get() : nullptr) giver->SetQuestCanvas(shown);
}

// Without a node nothing happens at all, not even showing the character. The node also becomes his
// idlePos, so his idle spot agrees with where he now stands.
void StoryManager::Place(NPCMayorScript* who, Transform* node) {
  if (!who || !node) return;
  StoryShow(who->gameObject(), true);
  who->SetState(SatpamState::Idle);
  who->idlePos = node;
  who->transform()->SetPositionAndRotation(node->position(), node->rotation());
  // The agent is moved along with the transform, so that navigation starts from the new spot and
  // not the old one.
  if (NavMeshAgent* agent = who->nmAgent.Get()) agent->Warp(node->position());
}

void StoryManager::ClearPlayerTalkPoint() {
  GameManager* gm = GameManager::Instance();
  PlayerInteractScript* hands = gm ? gm->playerInteractScript.Get() : nullptr;
  if (hands && hands->CurrentTriggerEvent()) hands->ClearTriggerEvent();
}

// Lays out the scene from the quest's ID and its two flags alone. An ID that is neither a chapter
// nor empty moves nobody; it just hides the dialogue canvases and the rubbish.
void StoryManager::SetInitialStates(const std::string& questID, bool isQuestStarted, bool isQuestCompleted) {
  NPCMayorScript* m = mayor.Get();
  NPCMayorScript* p = polisi.Get();
  for (NPCMayorScript* who : {m, p})
    if (who) StoryShow(who->dialogueCanvas.Get(), false);
  const bool running = isQuestStarted && !isQuestCompleted;
  OnTriggerPayMoney* pay = mayorPayTrigger.Get();
  // Tests isQuestStarted and not `running`, so the rubbish stays out when the fourth chapter is
  // complete but still the current one.
  StoryShow(trashToClean.Get(), questID == STORY_CH4 && isQuestStarted);
  // The officer's talk point and his quest bubble share one flag, so they appear and vanish
  // together.
  auto officerAt = [&](size_t i, bool talk) {
    Place(p, IdleOf(polisiIdlePos, i));
    SetTalkPoint(polisiQuestInteractionTrigger.Get(), talk);
    SetQuestBubble(p, talk);
  };
  if (questID == STORY_CH1) {
    Place(m, IdleOf(mayorIdlePos, 0));
    // Before the chapter is taken and after it is completed the mayor can be talked to; in
    // between, the pay point takes over.
    SetTalkPoint(mayorQuestInteractionTrigger.Get(), !running);
    if (pay) StoryShow(pay->gameObject(), running);
    officerAt(0, false);
    StoryShow(pintuGedungSebelah.Get(), true);
  } else if (questID == STORY_CH2) {
    Place(m, IdleOf(mayorIdlePos, 1));
    if (pay) StoryShow(pay->gameObject(), false);
    officerAt(1, false);
    StoryShow(pintuGedungSebelah.Get(), true);
  } else if (questID == STORY_CH3) {
    Place(m, IdleOf(mayorIdlePos, 2));
    if (pay) StoryShow(pay->gameObject(), false);
    officerAt(2, false);
    // The door is touched only while the chapter runs; otherwise it stays as it was.
    if (running) StoryShow(pintuGedungSebelah.Get(), false);
  } else if (questID == STORY_CH4 || questID.empty()) {
    if (m) StoryShow(m->gameObject(), false);
    SetTalkPoint(mayorQuestInteractionTrigger.Get(), false);
    if (pay) StoryShow(pay->gameObject(), false);
    // An empty ID shares this layout with the fourth chapter: the officer stands at the same spot
    // but has nothing to offer.
    officerAt(3, questID == STORY_CH4);
    StoryShow(pintuGedungSebelah.Get(), true);
  }
}

// Empty references are skipped, and the first match wins if two cutscenes carry the same ID.
CutsceneStuff* StoryManager::GetCutsceneStuff(const std::vector<Ref<CutsceneStuff>>& cutscenes,
                                              const std::string& cutsceneID) {
  for (const Ref<CutsceneStuff>& c : cutscenes)
    if (c && c->questID == cutsceneID) return c.Get();
  return nullptr;
}

void StoryManager::StartStartingCutscene(const std::string& cutsceneID) {
  // Done before the lookup, so the rubbish appears even when the chapter has no starting cutscene.
  if (cutsceneID == STORY_CH4) StoryShow(trashToClean.Get(), true);
  CutsceneStuff* c = GetCutsceneStuff(startingQuestCutscenes, cutsceneID);
  if (!c) return;
  // Taking a chapter completes nothing, so NO_QUEST is passed on in place of a chapter's ID.
  StartCutscene(c, NO_QUEST);
  if (cutsceneID == STORY_CH1) {
    SetTalkPoint(mayorQuestInteractionTrigger.Get(), false);
    // Counts from now, opening fade included: lines of 3, 3 and 4 seconds reveal the pay point
    // after 10. It has to follow StartCutscene, which may skip an earlier cutscene, whose EndSteps
    // would use up a reveal already pending.
    _payRevealIn = c->TotalDuration();
    ClearPlayerTalkPoint();
  } else if (cutsceneID == STORY_CH3) {
    StoryShow(pintuGedungSebelah.Get(), false);
  }
}

// With a cutscene, CompleteQuest waits until EndSteps; without one, the chapter's closing steps
// run at once.
void StoryManager::StartEndingCutscene(const std::string& cutsceneID) {
  if (CutsceneStuff* c = GetCutsceneStuff(finishQuestCutscenes, cutsceneID)) return StartCutscene(c, cutsceneID);
  CompleteQuest(cutsceneID);
}

void StoryManager::ShowPayPoint() {
  // A negative value means no reveal is pending. Resetting it first keeps Update and EndSteps from
  // both showing the point.
  _payRevealIn = -1;
  QuestManager* q = QuestManager::Instance();
  // Paid already (or the chapter was left another way): nothing to show.
  if (!q || !q->IsQuestStarted(STORY_CH1) || q->IsQuestComplete(STORY_CH1)) return;
  if (OnTriggerPayMoney* pay = mayorPayTrigger.Get()) StoryShow(pay->gameObject(), true);
  ClearPlayerTalkPoint();
}

// Switching on takes effect immediately, while switching off only starts a countdown that Update
// finishes.
void StoryManager::SetInCutscene(bool on) {
  if (GameManager* gm = GameManager::Instance()) {
    if (on) gm->inCutscene = true;
    else _releasePause = 2;  // held a frame longer, so the skipping press pauses nothing
  }
}

void StoryManager::StartCutscene(CutsceneStuff* currCutscene, const std::string& questIDToComplete) {
  if (!currCutscene) return;
  // One at a time: a cutscene still on screen ends first, nothing of it lost.
  if (IsPlaying()) Skip();
  // All of this must be in place before StoryFade, which may call back at once.
  _current = currCutscene;
  _questToComplete = questIDToComplete;
  _line = 0;
  _lineTimer = 0;
  _phase = Phase::FadingIn;
  ++_played;
  AudioManager::Play("storyCutscene");
  // A copy for the callback to compare: if Skip or another cutscene has raised _serial since, the
  // numbers differ and the callback does nothing.
  const int serial = ++_serial;
  SetInCutscene(true);
  NPCMayorScript* who = currCutscene->npcToMove.Get();
  if (who && who == mayor.Get()) SetQuestBubble(who, false);
  if (who && who == polisi.Get()) {
    SetQuestBubble(who, false);
    // The officer leaves his usual layer for the length of the cutscene; EndSteps puts him back on
    // it.
    who->gameObject()->SetLayer(Layers::NameToLayer("Default"));
  }
  Ref<StoryManager> self(this);
  StoryFade(
      [self, serial] {
        StoryManager* s = self.Get();
        if (!s || s->_serial != serial || s->_phase != Phase::FadingIn) return;
        s->BeginSteps();
      },
      currCutscene->beginCutsceneFadeToBlackDur, currCutscene->beginCutsceneFadeInDur);
}

// Reached when the screen is black, or directly from Skip if the opening fade was still running.
void StoryManager::BeginSteps() {
  CutsceneStuff* c = _current.Get();
  if (!c) return;
  ClearPlayerTalkPoint();
  // Movement goes off before the teleport and stays off through the lines; EndSteps gives it back.
  if (GameManager* gm = GameManager::Instance()) gm->SetPlayerCanMove(false);
  TeleportPlayer(c->playerCutscenePos.Get());
  NPCMayorScript* who = c->npcToMove.Get();
  if (who) {
    Place(who, c->npcCutscenePos.Get());
    StoryShow(who->dialogueCanvas.Get(), true);
  }
  _phase = Phase::Speaking;
  _line = 0;
  _lineTimer = 0;
  // With no lines there is nothing to wait for, so the closing fade starts right away.
  if (c->dialogues.empty()) return ToEndFade();
  ShowLine();
}

std::vector<std::string> StoryManager::CurrentLine() const {
  const CutsceneStuff* c = _current.Get();
  if (_phase != Phase::Speaking || !c || _line < 0 || _line >= static_cast<int>(c->dialogues.size())) return {};
  const CutsceneDialogue& d = c->dialogues[static_cast<size_t>(_line)];
  return {d.en, d.id};
}

void StoryManager::ShowLine() {
  CutsceneStuff* c = _current.Get();
  NPCMayorScript* who = c ? c->npcToMove.Get() : nullptr;
  // Only the story's two speakers have a bubble for it.
  if (!who || (who != mayor.Get() && who != polisi.Get())) return;
  who->SetDialogueText(CurrentLine());
  AudioManager::Play("storyLine");
}

void StoryManager::NextLine() {
  if (_phase != Phase::Speaking) return;
  CutsceneStuff* c = _current.Get();
  // The next line gets its full time, however early this one was left.
  _lineTimer = 0;
  // With three lines the index goes 0, 1, 2, and the step to 3 starts the closing fade.
  if (!c || ++_line >= static_cast<int>(c->dialogues.size())) return ToEndFade();
  ShowLine();
}

void StoryManager::ToEndFade() {
  CutsceneStuff* c = _current.Get();
  // Leaving Speaking stops Update and NextLine from advancing any further during the fade.
  _phase = Phase::FadingOut;
  const int serial = _serial;
  Ref<StoryManager> self(this);
  StoryFade(
      [self, serial] {
        StoryManager* s = self.Get();
        if (!s || s->_serial != serial || s->_phase != Phase::FadingOut) return;
        s->EndSteps();
      },
      c ? c->endCutsceneFadeToBlackDur : 0.5f, c ? c->endCutsceneFadeInDur : 1);
}

void StoryManager::Skip() {
  if (_phase == Phase::None) return;
  ++_skipped;
  ++_serial;  // the fade under way finds nothing left to do
  // The opening steps are still owed here and are made up for first. If they start a closing fade,
  // its callback finds the phase already reset by EndSteps and drops out.
  if (_phase == Phase::FadingIn) BeginSteps();
  EndSteps();
}

void StoryManager::EndSteps() {
  CutsceneStuff* c = _current.Get();
  // The phase, the quest and the cutscene are taken down before anything else is called, so code
  // reached from here sees no cutscene playing. The quest is copied first because the member is
  // cleared.
  _phase = Phase::None;
  const std::string quest = _questToComplete;
  _questToComplete.clear();
  _current = nullptr;
  if (c) {
    ClearPlayerTalkPoint();
    GameManager* gm = GameManager::Instance();
    // The player cannot move until he stands at the done spot.
    if (gm) gm->SetPlayerCanMove(false);
    TeleportPlayer(c->playerDonePos.Get());
    if (gm) gm->SetPlayerCanMove(true);
    NPCMayorScript* who = c->npcToMove.Get();
    if (who) {
      Place(who, c->npcDonePos.Get());
      SetQuestBubble(who, true);
      StoryShow(who->dialogueCanvas.Get(), false);
      if (who == polisi.Get()) who->gameObject()->SetLayer(Layers::NameToLayer("InteractableNPC"));
    }
  }
  SetInCutscene(false);
  // Lines read faster than their timers end the cutscene before the reveal is due, so the pay
  // point appears now.
  if (_payRevealIn >= 0) ShowPayPoint();
  // Has to come last, as it overrides the placing above: the third chapter hides the mayor, and
  // the fourth takes away the officer's bubble that was just switched on.
  CompleteQuest(quest);
}

// Matches the four chapters only, so NO_QUEST passes through without effect.
void StoryManager::CompleteQuest(const std::string& questID) {
  NPCMayorScript* m = mayor.Get();
  if (questID == STORY_CH1 || questID == STORY_CH2) {
    // The first chapter sends him to spot 1 and the second to spot 2, the same spots
    // SetInitialStates uses for the chapter that follows each.
    if (m) m->MoveToTarget(IdleOf(mayorIdlePos, questID == STORY_CH1 ? 1 : 2), TEXT_THANKS, THANKS_DUR, true);
  } else if (questID == STORY_CH3) {
    if (m) StoryShow(m->gameObject(), false);
    SetTalkPoint(polisiQuestInteractionTrigger.Get(), true);
    SetQuestBubble(polisi.Get(), true);
    if (NPCMayorScript* p = polisi.Get())
      if (NPCQuestScript* giver = p->questScript.Get()) giver->RefreshCurrQuest();
    StoryShow(pintuGedungSebelah.Get(), true);
  } else if (questID == STORY_CH4) {
    if (m) StoryShow(m->gameObject(), false);
    SetTalkPoint(polisiQuestInteractionTrigger.Get(), false);
    SetQuestBubble(polisi.Get(), false);
  }
}

void StoryManager::TeleportPlayer(Transform* node) {
  GameManager* gm = GameManager::Instance();
  FirstPersonController* fpc = gm ? gm->playerFirstPersonController.Get() : nullptr;
  if (!node || !fpc) return;
  fpc->transform()->SetPosition(node->position());
  // Only the turn about the vertical axis is taken from the node: one tilted by 20 and turned by
  // 90 gives 0 and 90, so the player looks level.
  fpc->SetLookAngles(0, math::EulerAngles(node->rotation()).y);
}

std::string StoryManager::ChapterReached() const {
  QuestManager* q = QuestManager::Instance();
  std::shared_ptr<QuestData> ongoing = q ? q->GetQuestDataOngoingProgress(STORY_CH1) : nullptr;
  // With no quest manager, or no ongoing chapter found, the answer is "done" too.
  return ongoing ? ongoing->QuestID : "done";
}

void StoryManager::Update() {
  // Skip sets the count to 2 after this line has run, so the next frame brings it to 1 and the one
  // after to 0, which clears the flag. If a new cutscene has begun by then, the flag stays set.
  if (_releasePause > 0 && --_releasePause == 0 && !IsPlaying())
    if (GameManager* gm = GameManager::Instance()) gm->inCutscene = false;
  // Stands ahead of the phase check below, so the countdown also goes on when no cutscene is
  // playing.
  if (_payRevealIn >= 0) {
    _payRevealIn -= Time::deltaTime();
    if (_payRevealIn <= 0) ShowPayPoint();
  }
  if (_phase == Phase::None) return;
  InputSystem& in = Input::System();
  // Tested before the check for Speaking, so skipping works during the fades as well.
  if (canSkip && (Input::GetActionDown("Pause") || in.GetGamepadButtonDown(GamepadButton::B))) return Skip();
  if (_phase != Phase::Speaking) return;
  if (Input::GetActionDown("Interact") || Input::GetActionDown("Jump") || in.GetKeyDown(Key::Enter))
    return NextLine();
  CutsceneStuff* c = _current.Get();
  if (!c || _line >= static_cast<int>(c->dialogues.size())) return ToEndFade();
  _lineTimer += Time::deltaTime();
  // A line with a duration of zero or less passes on at the first Update that gets this far.
  if (_lineTimer >= c->dialogues[static_cast<size_t>(_line)].duration) NextLine();
}

}  // namespace nk
