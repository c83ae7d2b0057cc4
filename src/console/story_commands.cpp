// Console commands of the story: read where it stands, skip or page a cutscene, use the
// mayor's pay point, and put a test game at the start of a chapter.
#include <string>
#include <vector>

#include "console/command_text.h"
#include "core/game_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "story/story_manager.h"

namespace nk {
namespace {

constexpr const char* STORY_USAGE = "story status | story chapter N (1-4, 5 = finished) | story skip | story next | story pay | story talk";

bool StoryShown(const GameObject* go) { return go && go->activeInHierarchy(); }

std::string StoryWho(const NPCMayorScript* who, const OnTriggerEnterNPCQuest* talk) {
  if (!who || !who->gameObject()->activeInHierarchy()) return "hidden";
  return "at " + command_text::Point(who->transform()->position()) + " talk=" +
         (talk && StoryShown(talk->gameObject()) ? "shown" : "hidden");
}

std::string StoryLine(const StoryManager* s) {
  QuestManager* q = QuestManager::Instance();
  const std::string chapter = s->ChapterReached();
  std::string line = "story chapter=" + chapter;
  if (chapter != "done" && q) {
    std::shared_ptr<QuestData> r = q->GetQuestData(chapter);
    line += std::string(" state=") + (!q->IsQuestStarted(chapter) ? "offered" : q->IsQuestComplete(chapter) ? "complete" : "running");
    if (r) line += " progress=" + std::to_string(std::max(0, r->CurrentProgress)) + "/" + std::to_string(static_cast<int>(q->GetMaxProgress(*r)));
  }
  line += " mayor=" + StoryWho(s->mayor.Get(), s->mayorQuestInteractionTrigger.Get());
  const OnTriggerPayMoney* pay = s->mayorPayTrigger.Get();
  line += " pay=" + std::string(pay && StoryShown(pay->gameObject()) ? "shown price=" + command_text::Amount(pay->_money) : "hidden");
  line += " officer=" + StoryWho(s->polisi.Get(), s->polisiQuestInteractionTrigger.Get());
  if (const GameObject* trash = s->trashToClean.Get())
    line += " trash=" + (StoryShown(trash) ? std::to_string(trash->transform()->childCount()) : std::string("hidden"));
  line += std::string(" door=") + (StoryShown(s->pintuGedungSebelah.Get()) ? "closed" : "open");
  const CutsceneStuff* c = s->Current();
  switch (s->CurrentPhase()) {
    case StoryManager::Phase::None: line += " cutscene=none"; break;
    case StoryManager::Phase::FadingIn: line += " cutscene=" + c->gameObject()->name() + " fading-in"; break;
    case StoryManager::Phase::FadingOut: line += " cutscene=" + c->gameObject()->name() + " fading-out"; break;
    case StoryManager::Phase::Speaking: {
      std::vector<std::string> l = s->CurrentLine();
      line += " cutscene=" + c->gameObject()->name() + " line=" + std::to_string(s->LineIndex() + 1) + "/" +
              std::to_string(c->dialogues.size()) + " \"" + (l.empty() ? "" : l[0]) + "\" / \"" + (l.size() > 1 ? l[1] : "") + "\"";
      break;
    }
  }
  return line + " played=" + std::to_string(s->CutscenesPlayed()) + " skipped=" + std::to_string(s->CutscenesSkipped());
}

// Every chapter before `n` handed in, chapter n on offer, the later ones untouched; the
// story's givers and people set up again as a scene start would.
void SetChapter(World& world, int n) {
  QuestManager* q = QuestManager::Instance();
  if (!q) return;
  int i = 1;
  for (std::string id(QuestManager::QUEST_STORY_1_ID); !id.empty(); id = q->GetQuestNext(id), ++i) {
    std::shared_ptr<QuestData> r = q->GetQuestData(id);
    if (!r) break;
    r->CurrentProgress = i < n ? static_cast<int>(q->GetMaxProgress(*r)) : -1;
    r->isClaimed = i < n;
  }
  for (NPCQuestScript* giver : world.FindObjectsOfType<NPCQuestScript>())
    if (giver->NPC_Type == QuestNPCType::Story) giver->Start();
}

void StoryCommand(Console& c, const Console::Args& a) {
  World* w = World::CurrentOrNull();
  StoryManager* s = StoryManager::Instance();
  if (!s || !w) return c.Error("the scene has no story");
  if (a.size() == 1 && a[0] == "status") return c.Print(StoryLine(s));
  if (a.size() == 1 && a[0] == "skip") {
    if (!s->IsPlaying()) return c.Error("no cutscene is playing");
    s->Skip();
    return c.Print(StoryLine(s));
  }
  if (a.size() == 1 && a[0] == "next") {
    if (s->CurrentPhase() != StoryManager::Phase::Speaking) return c.Error("no cutscene line is shown");
    s->NextLine();
    return c.Print(StoryLine(s));
  }
  if (a.size() == 1 && a[0] == "pay") {
    OnTriggerPayMoney* pay = s->mayorPayTrigger.Get();
    if (!pay || !StoryShown(pay->gameObject())) return c.Error("the mayor's pay point is not out");
    const int before = pay->Payments();
    pay->Execute();
    if (pay->Payments() == before) return c.Error("not enough money: the price is Lp" + command_text::Amount(pay->_money));
    return c.Print(StoryLine(s));
  }
  if (a.size() == 1 && a[0] == "talk") {
    // Through the talk point that is out, as the player does.
    for (OnTriggerEnterNPCQuest* point : {s->mayorQuestInteractionTrigger.Get(), s->polisiQuestInteractionTrigger.Get()})
      if (point && StoryShown(point->gameObject())) {
        point->Execute();
        return c.Print(StoryLine(s));
      }
    return c.Error("no story talk point is out");
  }
  if (a.size() == 2 && a[0] == "chapter") {
    int n = 0;
    if (!c.ReadInt(a[1], "N", 1, 5, n)) return;
    if (s->IsPlaying()) s->Skip();
    SetChapter(*w, n);
    return c.Print(StoryLine(s));
  }
  c.Error(std::string("usage: ") + STORY_USAGE);
}

}  // namespace

void RegisterStoryCommands(Console& console) { console.Register("story", STORY_USAGE, StoryCommand); }

}  // namespace nk
