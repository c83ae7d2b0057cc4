// Console commands of the quest givers, the hired staff and the internet service: `quest`,
// `staff`, `internet`.
#include "console/staff_commands.h"

#include <algorithm>
#include <string>

#include "characters/emak_script.h"
#include "characters/internet_npc_script.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "console/command_text.h"
#include "core/game_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "staff/gaji_manager.h"
#include "staff/internet_manager.h"

namespace nk {
namespace {

// Drives the hired staff, the quest givers and the internet service, and answers with lines of
// state that a script can read. StaffCmd turns a name into a quest type, a text function and a pay
// function, then handles the action the same way for all three people. QuestCmd finds the giver
// whose chain holds a quest and acts through him, so chain order is respected. InternetCmd works
// through the internet manager. The text is built after the action, so it shows the new state.
constexpr const char* STAFF_CMD_USAGE = "staff guard|electrician|mother hire|pay SECONDS|status";
constexpr const char* QUEST_CMD_USAGE = "quest list|start ID|claim ID";
constexpr const char* INTERNET_CMD_USAGE = "internet status|call 0|1|2|buy 0|1|2";
// Paid time one command may add: a year of play.
constexpr double STAFF_MAX_PAY_SECONDS = 365.0 * 24 * 3600;

// A value without a registered name is printed as its number, so the state field is not left
// blank.
template <class E>
std::string EnumName(E v) {
  const std::string* n = EnumInfoOf<E>().NameOf(static_cast<int>(v));
  return n ? *n : std::to_string(static_cast<int>(v));
}

// Looks at the whole hierarchy, so an object under a hidden parent counts as hidden. The staff
// lines below use activeSelf, which tells only the object's own switch.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The order matters: a claimed quest reads "claimed" whatever its progress. Negative progress
// marks a quest not yet started, so -1 is "not-started" while 0 is already "running", unless that
// completes it.
std::string QuestState(const QuestManager& q, const QuestData& r) {
  if (r.isClaimed) return "claimed";
  if (r.CurrentProgress < 0) return "not-started";
  return q.IsQuestComplete(r) ? "complete" : "running";
}

std::string GiverLine(const NPCQuestScript* giver) {
  // A missing giver adds nothing, so callers can append the result without a test.
  if (!giver) return "";
  return std::string(" offer=") + (giver->HasQuest() ? giver->_currentQuest : "none") +
         " bubble=" + (Shown(giver->canvas ? Ref<GameObject>(giver->canvas->gameObject()) : Ref<GameObject>()) ? "shown" : "hidden") +
         " talk=" + (Shown(giver->interactionTrigger) ? "shown" : "hidden");
}

// The pay timer is cut off at zero for display: -0.4 is printed as zero. The timer itself is not
// changed.
std::string GuardText(const SatpamScript* g) {
  return "guard state=" + EnumName(g->State()) + " paid=" + command_text::Fixed(std::max(0.0f, g->timerPay)) +
         " targets=" + std::to_string(g->targetBomber.size()) +
         " bubble=" + (g->canvasReaction && g->canvasReaction->activeSelf() ? "shown" : "hidden") +
         " baton=" + (g->pentunganModel && g->pentunganModel->activeSelf() ? "shown" : "hidden") + " at " +
         command_text::Point(g->transform()->position());
}

// Follows the guard's line, with the same cut at zero for the pay timer, but has no target count.
std::string ElectricianText(const NPCListrikScript* e) {
  return "electrician state=" + EnumName(e->State()) + " paid=" + command_text::Fixed(std::max(0.0f, e->timerPay)) +
         " bubble=" + (e->canvasReactionGaji && e->canvasReactionGaji->activeSelf() ? "shown" : "hidden") +
         " toolbox=" + (e->toolboxModel && e->toolboxModel->activeSelf() ? "shown" : "hidden") + " at " +
         command_text::Point(e->transform()->position());
}

// Has no paid time, since StaffCmd gives her no pay function; the hired flag stands in its place.
std::string MotherText(const EmakScript* m) {
  return "mother state=" + EnumName(m->State()) + " hired=" + (m->isHired ? "1" : "0") +
         " targets=" + std::to_string(m->targetBocah.size()) + " chat=" + std::to_string(m->currNgobrolIdx) +
         " sandal=" + (m->sendalModel && m->sendalModel->activeSelf() ? "shown" : "hidden") + " at " +
         command_text::Point(m->transform()->position());
}

void StaffCmd(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  // Every form needs a person and an action, so both a[0] and a[1] can be read after this.
  if (a.size() < 2) return c.Error(std::string("usage: ") + STAFF_CMD_USAGE);
  const std::string& who = a[0];
  // Has no starting value. Each branch below must set it or return, because it is used to look up
  // the giver.
  QuestNPCType type;
  std::function<std::string()> line;
  // Stays empty for the mother, and the pay action tests for that. Someone added without pay must
  // leave it empty too, since calling an empty std::function throws.
  std::function<void(float)> pay;
  if (who == "guard") {
    SatpamScript* g = gm->satpamScript.Get();
    if (!g) return c.Error("the café has no guard");
    type = QuestNPCType::Satpam;
    // The lambda reads the guard when it is called, not here, so the line printed after hiring or
    // paying shows the new state. The captured pointer is used only within this command.
    line = [g] { return GuardText(g); };
    pay = [g](float s) { g->PaySatpam(s); };
  } else if (who == "electrician") {
    NPCListrikScript* e = gm->tukangListrikScript.Get();
    if (!e) return c.Error("the café has no electrician");
    type = QuestNPCType::Listrik;
    line = [e] { return ElectricianText(e); };
    pay = [e](float s) { e->PayListrik(s); };
  } else if (who == "mother") {
    EmakScript* m = gm->emakScript.Get();
    if (!m) return c.Error("the café has no mother");
    type = QuestNPCType::Emak;
    line = [m] { return MotherText(m); };
  } else {
    return c.Error(std::string("usage: ") + STAFF_CMD_USAGE);
  }
  // May be null, when nobody in the scene gives this person's quests; hiring and status both allow
  // for it.
  NPCQuestScript* giver = NPCQuestScript::Of(c.world(), type);
  if (a.size() == 2 && a[1] == "hire") {
    // As a café loaded with the chain finished: every quest of it handed in, at work now.
    if (giver) giver->FinishChainAtOnce();
    else gm->SetNPCUnlock(type);
    return c.Print("staff " + line());
  }
  if (a.size() == 3 && a[1] == "pay") {
    if (!pay) return c.Error("the mother works for nothing");
    float seconds = 0;
    // Accepts 0 to 31,536,000 seconds; anything else stops here before any time is added.
    if (!c.ReadFloat(a[2], "SECONDS", 0, STAFF_MAX_PAY_SECONDS, seconds)) return;
    pay(seconds);
    return c.Print("staff " + line());
  }
  if (a.size() == 2 && a[1] == "status") return c.Print("staff " + line() + GiverLine(giver));
  c.Error(std::string("usage: ") + STAFF_CMD_USAGE);
}

// The giver whose chain holds the quest.
NPCQuestScript* GiverOfQuest(World& world, const QuestManager& q, const std::string& id) {
  // Follows each giver's chain from the first quest of his type until the next id is empty. A type
  // with no first quest is passed over at once.
  for (NPCQuestScript* giver : world.FindObjectsOfType<NPCQuestScript>())
    for (std::string k(QuestManager::FirstQuestOf(giver->NPC_Type)); !k.empty(); k = q.GetQuestNext(k)) {
      // Compared before the data is looked up, so a match counts even if the id has no data.
      if (k == id) return giver;
      // An id without data ends this giver's chain, and the search goes on with the next giver.
      if (!q.GetQuestData(k)) break;
    }
  return nullptr;
}

void QuestCmd(Console& c, const Console::Args& a) {
  QuestManager* q = QuestManager::Instance();
  // The list is dereferenced below, so it must exist as well as the manager.
  if (!q || !q->QuestDatas) return c.Error("no quests");
  if (a.size() == 1 && a[0] == "list") {
    for (const auto& r : *q->QuestDatas) {
      if (!r) continue;
      // Progress below zero, the mark of an unstarted quest, is shown as 0; the state field tells
      // the two apart.
      c.Print("quest " + r->QuestID + " state=" + QuestState(*q, *r) + " progress=" +
              std::to_string(std::max(0, r->CurrentProgress)) + "/" +
              std::to_string(static_cast<int>(q->GetMaxProgress(*r))));
    }
    return;
  }
  if (a.size() != 2 || (a[0] != "start" && a[0] != "claim")) return c.Error(std::string("usage: ") + QUEST_CMD_USAGE);
  const std::string& id = a[1];
  std::shared_ptr<QuestData> r = q->GetQuestData(id);
  if (!r) return c.Error("no quest " + id);
  // Both go through the giver, as talking to him does: only the quest he offers now.
  NPCQuestScript* giver = GiverOfQuest(c.world(), *q, id);
  if (!giver) return c.Error("nobody in the café gives " + id);
  // A quest can belong to the giver's chain without being his current one; an earlier or later
  // quest is refused here with its state.
  if (giver->_currentQuest != id) return c.Error(id + " is not on offer (" + QuestState(*q, *r) + ")");
  const bool starting = a[0] == "start";
  if (starting && r->CurrentProgress >= 0) return c.Error(id + " is already started");
  // InteractQuestNPC takes no word on whether to start or to claim, so these checks make sure the
  // quest's state fits the word typed.
  if (!starting && (r->CurrentProgress < 0 || !q->IsQuestComplete(*r)))
    return c.Error(id + " is not complete (" + QuestState(*q, *r) + ")");
  giver->InteractQuestNPC();
  c.Print("quest " + id + " state=" + QuestState(*q, *r) + GiverLine(giver));
}

std::string InternetText(const GameManager* gm, const InternetManager* net) {
  // The chance comes from the manager's own text when there is one, otherwise from the game
  // manager's percentage.
  std::string s = std::string("internet ") + (gm->IsInternetMati() ? "down" : "up") +
                  " called=" + (net && net->_hasCalled ? "1" : "0") + " chance=" +
                  (net ? net->ChanceText() : command_text::Amount(gm->GetCalculatedPercentage()) + "%") + " upgrades=";
  // One digit for each upgrade in order, so "101" means the first and third are owned.
  for (bool u : gm->IsRouterUpgrade) s += u ? "1" : "0";
  // Adds a part for every technician found in the world, and nothing when there is none.
  for (InternetNPCScript* t : gm->gameObject()->world()->FindObjectsOfType<InternetNPCScript>())
    s += " technician=" + EnumName(t->State()) + " at " + command_text::Point(t->transform()->position());
  return s;
}

void InternetCmd(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  InternetManager* net = InternetManager::Instance();
  // Answered before the check for the internet manager, because InternetText copes without one.
  if (a.size() == 1 && a[0] == "status") return c.Print(InternetText(gm, net));
  if (a.size() != 2 || (a[0] != "call" && a[0] != "buy")) return c.Error(std::string("usage: ") + INTERNET_CMD_USAGE);
  if (!net) return c.Error("the café has no internet window");
  int tier = 0;
  if (!c.ReadInt(a[1], a[0] == "call" ? "TIER" : "UPGRADE", 0, 2, tier)) return;
  if (a[0] == "call") {
    if (!net->CallNPCInternet(tier)) return c.Error("no technician called: " + InternetManager::TEXT_CANNOT_CALL[0]);
    // The money is read after the call, so it is the balance left once the technician is paid.
    return c.Print("internet call " + std::to_string(tier) + " paid Lp" + command_text::Amount(InternetManager::CallPrice(tier)) +
                   ", money " + command_text::Amount(gm->Money()) + "; " + InternetText(gm, net));
  }
  // The purchase returns only success or failure, so the message names both possible reasons.
  if (!net->PurchaseSpecialItem(tier)) return c.Error("upgrade " + std::to_string(tier) + " not bought (owned, or too little money)");
  c.Print("internet buy " + std::to_string(tier) + " money " + command_text::Amount(gm->Money()) + "; " + InternetText(gm, net));
}

}  // namespace

// The usage constants are shared with the handlers' errors, so the registered text and the error
// text stay the same.
void RegisterStaffCommands(Console& console) {
  console.Register("staff", STAFF_CMD_USAGE, StaffCmd);
  console.Register("quest", QUEST_CMD_USAGE, QuestCmd);
  console.Register("internet", INTERNET_CMD_USAGE, InternetCmd);
}

}  // namespace nk
