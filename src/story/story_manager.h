// The story: the mayor's three chapters and the officer's fourth, told with short cutscenes.
// StoryManager places both characters by the chapter reached (the quest records are the only
// state), plays a chapter's cutscene when it is taken and when it is handed in, and runs each
// chapter's own steps: the pay point, the door of the building next door, the mayor's walks.
// Its lines can be read at one's pace; where the scene allows it (`canSkip`), a cutscene can be
// skipped, its end steps run at once so nothing of the chapter is lost.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "characters/npc_mayor_script.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "player/i_trigger_event.h"
#include "core/scene_instance.h"

namespace nk {

class LanguageText;
class OnTriggerEnterNPCQuest;

// One spoken line: English, Indonesian and how long it stays.
struct CutsceneDialogue {
  static constexpr std::string_view StaticTypeName() { return "CutsceneDialogue"; }
  std::string en;
  std::string id;
  float duration = 3;
  static void Reflect(TypeBuilder<CutsceneDialogue>& t);
};

// One cutscene, scene data: who speaks, where everyone stands, the lines and the fades.
class CutsceneStuff : public Component {
  NK_COMPONENT(CutsceneStuff)
 public:
  static void Reflect(TypeBuilder<CutsceneStuff>& t);

  std::string questID;
  float beginCutsceneFadeToBlackDur = 0.5f;
  float beginCutsceneFadeInDur = 1;
  float endCutsceneFadeToBlackDur = 0.5f;
  float endCutsceneFadeInDur = 1;
  std::vector<CutsceneDialogue> dialogues;
  Ref<NPCMayorScript> npcToMove;
  Ref<Transform> playerCutscenePos, npcCutscenePos, playerDonePos, npcDonePos;

  float TotalDuration() const;
};

// A pay point: the price is fixed plus, when asked, a share of the money; paying shows the
// "paid" objects and hides the price.
class OnTriggerPayMoney : public Component, public ITriggerEvent {
  NK_COMPONENT(OnTriggerPayMoney)
 public:
  static void Reflect(TypeBuilder<OnTriggerPayMoney>& t);

  float moneyCost = 0;
  bool alsoUsePercentage = false;
  float moneyCostPercent = 0;
  std::vector<Ref<GameObject>> _progressText;
  Ref<LanguageText> _payText;
  Ref<GameObject> _progressParent;
  Event<> onPaid;
  float _money = 0;

  // The price for the money held now, and the label showing it.
  void ComputePrice();
  void Execute() override;
  void DisableAndClearTriggerInteract();
  void OnEnable() override;
  int Payments() const { return _payments; }

 private:
  int _payments = 0;
};

class StoryManager : public SceneInstance<StoryManager> {
  NK_COMPONENT(StoryManager)
 public:
  static void Reflect(TypeBuilder<StoryManager>& t);
  static constexpr const char* NO_QUEST = "---";
  static inline const std::vector<std::string> TEXT_THANKS = {"Thank you", "Terima kasih"};
  static constexpr float THANKS_DUR = 3;

  std::vector<Ref<CutsceneStuff>> startingQuestCutscenes;
  std::vector<Ref<CutsceneStuff>> finishQuestCutscenes;
  Ref<NPCMayorScript> mayor;
  Ref<OnTriggerEnterNPCQuest> mayorQuestInteractionTrigger;
  Ref<OnTriggerPayMoney> mayorPayTrigger;
  std::vector<Ref<Transform>> mayorIdlePos;
  Ref<NPCMayorScript> polisi;
  Ref<OnTriggerEnterNPCQuest> polisiQuestInteractionTrigger;
  std::vector<Ref<Transform>> polisiIdlePos;
  Ref<GameObject> pintuGedungSebelah;
  // The rubbish of the fourth chapter: out only while that chapter is on.
  Ref<GameObject> trashToClean;

  void SetInitialStates(const std::string& questID, bool isQuestStarted, bool isQuestCompleted);
  void StartStartingCutscene(const std::string& cutsceneID);
  void StartEndingCutscene(const std::string& cutsceneID);
  void Check(const std::string& id);
  void CompleteQuest(const std::string& questID);
  void StartCutscene(CutsceneStuff* currCutscene, const std::string& questIDToComplete);
  static CutsceneStuff* GetCutsceneStuff(const std::vector<Ref<CutsceneStuff>>& cutscenes, const std::string& cutsceneID);
  void TeleportPlayer(Transform* node);

  // The cutscene now: none, fading in, speaking (line index), fading out.
  enum class Phase { None, FadingIn, Speaking, FadingOut };
  Phase CurrentPhase() const { return _phase; }
  bool IsPlaying() const { return _phase != Phase::None; }
  CutsceneStuff* Current() const { return _current.Get(); }
  int LineIndex() const { return _line; }
  // The line shown now, English then Indonesian; empty outside the lines.
  std::vector<std::string> CurrentLine() const;
  // Esc, the pad's B or Start skip a cutscene only when the scene says so: the café's own story
  // is told whole.
  bool canSkip = false;
  // The end steps at once (the keys above when allowed; the console and the bot's last resort).
  void Skip();
  // A key or the pad's A: the next line now.
  void NextLine();
  int CutscenesPlayed() const { return _played; }
  int CutscenesSkipped() const { return _skipped; }
  // The chapter the story stands at ("Chapter1-N" or "done"), for the console and the bot.
  std::string ChapterReached() const;

  void Start() override;
  void Update() override;

 private:
  void SetTalkPoint(OnTriggerEnterNPCQuest* point, bool shown);
  void SetQuestBubble(NPCMayorScript* who, bool shown);
  void Place(NPCMayorScript* who, Transform* node);
  Transform* IdleOf(const std::vector<Ref<Transform>>& spots, size_t i) const;
  void ClearPlayerTalkPoint();
  void ShowPayPoint();
  void BeginSteps();
  void ShowLine();
  void EndSteps();
  void ToEndFade();
  void SetInCutscene(bool on);

  Phase _phase = Phase::None;
  Ref<CutsceneStuff> _current;
  std::string _questToComplete;
  int _line = 0;
  float _lineTimer = 0;
  int _serial = 0;
  int _played = 0, _skipped = 0;
  // The pay point's delayed reveal after the first chapter's starting cutscene.
  float _payRevealIn = -1;
  int _releasePause = 0;
  Subscription paid_, finish_;
};

}  // namespace nk
