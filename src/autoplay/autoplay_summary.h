// AutoplaySummary: what an autoplay run did — in-game hours, sets built, what became of each
// customer, incidents by kind and how each ended, and the money at every in-game hour.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace nk {

class ComputerSetScript;
class CustomerNPCScript;
class GameManager;

enum class IncidentKind { PowerCut, Fight, InternetOutage };
// How an incident ended: by the bot's own hands, some other way, or not yet.
enum class IncidentEnd { Open, FixedAtBox, FighterPunched, Technician, Other };

struct IncidentRecord {
  IncidentKind kind = IncidentKind::PowerCut;
  float startHour = 0;  // in-game hours into the run
  float endHour = -1;
  IncidentEnd end = IncidentEnd::Open;
};

struct HourMoney {
  int hour = 0;        // in-game hours into the run
  int clockHour = 0;   // the café's clock then
  float money = 0;
  float earned = 0;  // since the run began: what the money line alone hides behind purchases
  int sets = 0;      // built by then
};

class AutoplaySummary {
 public:
  // Watches the sets' customers: call once a frame after the sets ran.
  void Observe(GameManager& gm);
  // Advances the run's clock by the café clock's hours (or by game time without one) and
  // notes the money at every whole hour.
  void AdvanceClock(float inGameHours, int clockHour, float money);

  void IncidentStarted(IncidentKind kind);
  // Ends the open incident of that kind (nothing when none is open).
  void IncidentEnded(IncidentKind kind, IncidentEnd how);

  void SetBuilt(int tier) { ++setsBuilt; ++setsByTier[tier]; }
  // An incident the run forced on the café (for a soak), by the name it prints.
  void IncidentForced(const std::string& what) { ++forced[what]; }

  std::string Text() const;
  float hoursPlayed() const { return hours_; }

  int setsBuilt = 0;
  std::map<int, int> setsByTier;
  int customersCame = 0;  // sat down and proposed a package
  int served = 0;         // their package accepted
  int paid = 0;
  int paidAfterPunch = 0;  // runaways who paid when punched (also in paid)
  int ranAway = 0;
  int sentAway = 0;
  int childrenPunched = 0;
  int teleports = 0;
  // Parts the bot could not put where it meant to: sold back at the recycle area, left on the
  // floor elsewhere, or thrown out of its hands as a last resort.
  int partsRecycled = 0;
  int partsPutDown = 0;
  int partsThrown = 0;
  // The longest a customer's proposal waited for the operator, in in-game hours, and when
  // (hours into the run) that wait began.
  float longestWait = 0;
  float longestWaitFrom = 0;
  std::map<std::string, int> forced;
  // Bombers, ghosts and sprites that came, and how each ended ("bomber beaten").
  std::map<std::string, int> threatsMet;
  std::map<std::string, int> threatEnds;
  // The casino's plays by the tier of the card won and their money, and the police's doings.
  int casinoPlays = 0;
  std::map<std::string, int> casinoOutcomes;
  float casinoNet = 0;
  int arrests = 0;
  int jailings = 0;
  std::map<std::string, int> jailExits;
  // The staff (autoplay_staff.cpp): quests handed in, wages paid and their cost, technicians
  // called, router upgrades bought, and power cuts that began while a paid electrician was at work.
  int questsClaimed = 0;
  int wagesPaid = 0;
  float wagesSpent = 0;
  int technicianCalls = 0;
  int routerUpgrades = 0;
  int cutsWhileElectricianPaid = 0;
  std::vector<std::string> hired;
  // The story (autoplay_story.cpp): chapters handed in, the chapter reached, cutscenes skipped.
  int storyChapters = 0;
  std::string storyReached;
  int storySkips = 0;
  float startMoney = 0;
  float endMoney = 0;
  float earned = 0;  // every rise of the money
  float spent = 0;   // every fall (the shop)
  std::vector<IncidentRecord> incidents;
  std::vector<HourMoney> moneyByHour;

 private:
  struct Visit {
    Ref<CustomerNPCScript> who;
    Ref<ComputerSetScript> set;
    bool sat = false, served = false, released = false, ranAway = false;
  };
  void Release(Visit& v);
  std::vector<Visit> visits_;
  struct Waiting {
    Ref<ComputerSetScript> set;
    Ref<CustomerNPCScript> who;
    float since = 0;
  };
  std::vector<Waiting> waiting_;
  float hours_ = 0;
  int lastWholeHour_ = 0;
  bool hasMoney_ = false;
};

const char* IncidentKindName(IncidentKind kind);
const char* IncidentEndName(IncidentEnd end);

}  // namespace nk
