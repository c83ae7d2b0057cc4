// The autoplay operator and the story: it takes each chapter from the mayor (and the fourth
// from the officer), pays at the pay point when the café can spare the price, brings the bowl,
// throws paint cans at the four walls next door, throws the street's rubbish into the trash
// area, and hands each chapter in. Cutscenes it reads to the end, paging a line now and then.
#include "autoplay/autoplay_operator.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "player/entity_enum_flag.h"
#include "player/pickables_script.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "shop/paint_rack_script.h"
#include "story/story_manager.h"

namespace nk {
namespace {

// Money kept back for the café before the mayor is paid.
constexpr float STORY_RESERVE = 30000;
// Seconds of play between two tries at a story errand that came to nothing.
constexpr double STORY_RETRY_SECONDS = 60;
// Where the bot stands to hit each quest wall next door, and where it aims.
struct StoryWallThrow {
  Vector3 from, at;
};
constexpr StoryWallThrow STORY_WALLS[] = {{{-18.0f, 0, 7.5f}, {-18.0f, 1.4f, 9.97f}},
                                          {{-13.0f, 0, 7.5f}, {-13.0f, 1.4f, 9.97f}},
                                          {{-18.5f, 0, 5.0f}, {-20.97f, 1.4f, 5.0f}},
                                          {{-12.5f, 0, 5.0f}, {-10.03f, 1.4f, 5.0f}}};

bool StoryOut(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The story's giver whose talk point is out with something to say: a chapter to take or one
// done to hand in.
NPCQuestScript* StoryGiverToTalkTo(const StoryManager& s, const QuestManager& q) {
  for (NPCMayorScript* who : {s.mayor.Get(), s.polisi.Get()}) {
    NPCQuestScript* giver = who ? who->questScript.Get() : nullptr;
    if (!giver || !giver->HasQuest() || !StoryOut(who)) continue;
    if (!giver->interactionTrigger || !giver->interactionTrigger->activeInHierarchy()) continue;
    const std::string& id = giver->_currentQuest;
    if (!q.IsQuestStarted(id) || q.IsQuestComplete(id)) return giver;
  }
  return nullptr;
}

GameObject* StoryBowl(World& world) {
  for (EntityEnumFlag* f : world.FindObjectsOfType<EntityEnumFlag>())
    if (f->GetEntityEnum() == EntityEnum::Mangkok && f->GetComponent<PickablesScript>()) return f->gameObject();
  return nullptr;
}

bool StoryRunning(const QuestManager& q, std::string_view id) {
  const std::string s(id);
  return q.IsQuestStarted(s) && !q.IsQuestComplete(s);
}

}  // namespace

void AutoplayOperator::TallyStory() {
  StoryManager* s = StoryManager::Instance();
  QuestManager* q = QuestManager::Instance();
  if (!s || !q) return;
  summary_.storyReached = s->ChapterReached();
  // Handed in by talking or, the walls' chapter, by itself: the records tell.
  summary_.storyChapters = 0;
  for (std::string_view id : {QuestManager::QUEST_STORY_1_ID, QuestManager::QUEST_STORY_2_ID, QuestManager::QUEST_STORY_3_ID,
                              QuestManager::QUEST_STORY_4_ID})
    summary_.storyChapters += q->IsCompletedQuestClaimed(std::string(id));
  if (summary_.storyReached != "done")
    summary_.storyReached += q->IsQuestStarted(summary_.storyReached) ? (q->IsQuestComplete(summary_.storyReached) ? " (done, not handed in)" : " (running)") : " (on offer)";
}

bool AutoplayOperator::WantsStory() {
  StoryManager* s = StoryManager::Instance();
  QuestManager* q = QuestManager::Instance();
  GameManager* gm = gm_.Get();
  if (!s || !q || !gm) return false;
  if (s->IsPlaying()) return true;
  World& world = *gameObject()->world();
  if (world.time().time < nextStoryTry_) return false;
  if (StoryGiverToTalkTo(*s, *q)) return true;
  if (StoryRunning(*q, QuestManager::QUEST_STORY_1_ID))
    return StoryOut(s->mayorPayTrigger.Get()) && gm->Money() - STORY_RESERVE >= s->mayorPayTrigger->_money;
  if (StoryRunning(*q, QuestManager::QUEST_STORY_2_ID)) return StoryBowl(world) != nullptr;
  if (StoryRunning(*q, QuestManager::QUEST_STORY_3_ID)) return gm->Money() > STORY_RESERVE;
  if (StoryRunning(*q, QuestManager::QUEST_STORY_4_ID))
    return s->trashToClean && s->trashToClean->activeInHierarchy() && s->trashToClean->transform()->childCount() > 0;
  return false;
}

Routine AutoplayOperator::WatchCutscene() {
  StoryManager* s = StoryManager::Instance();
  if (!s) co_return;
  Ref<StoryManager> story(s);
  doing_ = "watching a story cutscene";
  int shown = -1;
  for (int frame = 0; story && story->IsPlaying() && frame < 60 * 120; ++frame) {
    // Reads each line a second and a half, then pages on.
    if (story->CurrentPhase() == StoryManager::Phase::Speaking) {
      if (story->LineIndex() != shown) {
        shown = story->LineIndex();
        frame = 0;
      } else if (frame > 90) {
        co_await Tap("Interact");
        continue;
      }
    }
    co_await NextFrame();
  }
  // Stuck in one: the skip keeps every step of it.
  if (story && story->IsPlaying()) {
    ++summary_.storySkips;
    co_await Tap("Pause");
  }
}

Routine AutoplayOperator::StoryStep() {
  Ref<GameManager> gm = gm_;
  StoryManager* sm = StoryManager::Instance();
  QuestManager* q = QuestManager::Instance();
  if (!gm || !sm || !q || !player_) co_return;
  Ref<StoryManager> s(sm);
  Ref<PlayerScript> p = player_;
  World& world = *gameObject()->world();
  nextStoryTry_ = world.time().time + STORY_RETRY_SECONDS;
  if (s->IsPlaying()) co_return co_await WatchCutscene();
  if (NPCQuestScript* giver = StoryGiverToTalkTo(*s, *q)) {
    const std::string before = giver->_currentQuest;
    const bool wasComplete = q->IsQuestComplete(before);
    co_await TalkTo(Ref<NPCQuestScript>(giver));
    co_await WatchCutscene();
    if (wasComplete && q->IsCompletedQuestClaimed(before)) Log::Info("autoplay", "handed in the story's " + before);
    nextStoryTry_ = 0;
    co_return;
  }
  co_await LeaveInteraction();
  if (StoryRunning(*q, QuestManager::QUEST_STORY_1_ID)) {
    Ref<OnTriggerPayMoney> pay(s->mayorPayTrigger.Get());
    if (!pay) co_return;
    doing_ = "paying the mayor";
    co_await WalkTo(plan_.ZonePoint(pay.Get()), 0.25f);
    for (int i = 0; i < 30 && p && pay; ++i) {
      PlayerInteractScript* hands = p->GetPlayerInteractScript();
      if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(pay.Get())) break;
      co_await NextFrame();
    }
    co_await Tap("Interact");
    if (q->IsQuestComplete(std::string(QuestManager::QUEST_STORY_1_ID))) {
      Log::Info("autoplay", "paid the mayor");
      nextStoryTry_ = 0;
    }
    co_return;
  }
  if (StoryRunning(*q, QuestManager::QUEST_STORY_2_ID)) {
    Ref<GameObject> bowl(StoryBowl(world));
    Ref<NPCMayorScript> who(s->mayor.Get());
    if (!bowl || !who) co_return;
    doing_ = "bringing the mayor his bowl";
    co_await Fetch(bowl);
    // Thrown from in front of him, through his talk point, where he takes it.
    for (int attempt = 0; attempt < 3 && p && bowl && who && p->heldObj.Get() == bowl.Get(); ++attempt) {
      co_await WalkTo(who->transform()->position() + who->transform()->forward() * (1.2f + 0.3f * static_cast<float>(attempt)), 0.25f);
      if (!p || !who) break;
      Face(who->transform()->position() + Vector3(0, 0.9f, 0));
      for (int i = 0; i < 60 && p && !p->canThrow; ++i) co_await NextFrame();
      co_await Tap("Throw");
      for (int i = 0; i < 60 && bowl; ++i) co_await NextFrame();
      if (!bowl) break;
      co_await Fetch(bowl);
    }
    if (!bowl) Log::Info("autoplay", "brought the mayor his bowl");
    // Kept, never sold back: it is the only bowl.
    nextStoryTry_ = 0;
    co_return;
  }
  if (StoryRunning(*q, QuestManager::QUEST_STORY_3_ID)) {
    PaintRackScript* rack = nullptr;
    for (PaintRackScript* r : world.FindObjectsOfType<PaintRackScript>())
      if (!r->_isRandom && r->data) rack = r;
    if (!rack) co_return;
    Ref<PaintRackScript> shelf(rack);
    doing_ = "buying paint for the walls next door";
    co_await WalkTo(rack->transform()->position() + rack->transform()->right() * 1.1f, 0.2f);
    if (!shelf || !p) co_return;
    Face(shelf->transform()->position() + Vector3(0, 1.2f, 0));
    co_await NextFrame();
    co_await Tap("Interact");
    Ref<GameObject> can = shelf ? shelf->LastDelivered() : nullptr;
    if (!can) co_return;
    co_await Fetch(can);
    if (!p || !can || p->heldObj.Get() != can.Get()) co_return;
    const std::shared_ptr<QuestData> r = q->GetQuestData(QuestManager::QUEST_STORY_3_ID);
    const StoryWallThrow& wall = STORY_WALLS[static_cast<size_t>(std::max(0, r ? r->CurrentProgress : 0)) % 4];
    doing_ = "painting a wall next door";
    co_await WalkTo(wall.from, 0.25f);
    Face(wall.at);
    for (int i = 0; i < 4; ++i) co_await NextFrame();
    co_await Tap("Throw");
    for (int i = 0; i < 180 && can; ++i) co_await NextFrame();
    if (!can) nextStoryTry_ = 0;
    else if (p && p->IsHolding()) co_await DisposeHeld();
    co_return;
  }
  if (StoryRunning(*q, QuestManager::QUEST_STORY_4_ID)) {
    GameObject* trash = s->trashToClean.Get();
    GameObject* bin = nullptr;
    for (EntityEnumFlag* f : world.FindObjectsOfType<EntityEnumFlag>())
      if (f->GetEntityEnum() == EntityEnum::TrashArea && f->gameObject()->activeInHierarchy()) bin = f->gameObject();
    if (!trash || !bin || trash->transform()->childCount() == 0) co_return;
    Ref<GameObject> piece(trash->transform()->children().front()->gameObject());
    doing_ = "picking up the street's rubbish";
    co_await Fetch(piece);
    if (!p || !piece || p->heldObj.Get() != piece.Get()) co_return;
    const Vector3 area = bin->transform()->position();
    std::vector<Vector3> around = PointsAround(area, 1.2f);
    if (around.empty()) co_return;
    doing_ = "throwing rubbish away";
    co_await WalkTo(around.front(), 0.25f);
    Face(area + Vector3(0, 0.2f, 0));
    for (int i = 0; i < 4; ++i) co_await NextFrame();
    co_await Tap("Throw");
    // It goes once it has lain in the area long enough.
    for (int i = 0; i < 60 * 8 && piece; ++i) co_await NextFrame();
    if (!piece) nextStoryTry_ = 0;
  }
}

}  // namespace nk
