// The autoplay run's record: customers followed from their set's call to their leaving, the
// incidents' starts and ends, the money per in-game hour, and the text printed at the end.
#include "autoplay/autoplay_summary.h"

#include <cmath>
#include <cstdio>

#include "characters/customer_npc_script.h"
#include "characters/customer_reaction_canvas_script.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"

namespace nk {

const char* IncidentKindName(IncidentKind kind) {
  // No default case, so a compiler with switch warnings on can point out a kind added without a
  // name. A value outside the enum falls out of the switch to the "?" below.
  switch (kind) {
    case IncidentKind::PowerCut: return "power cut";
    case IncidentKind::Fight: return "fight";
    case IncidentKind::InternetOutage: return "internet outage";
  }
  return "?";
}

const char* IncidentEndName(IncidentEnd end) {
  switch (end) {
    case IncidentEnd::Open: return "still on";
    case IncidentEnd::FixedAtBox: return "wired at the box";
    case IncidentEnd::FighterPunched: return "a fighter punched";
    case IncidentEnd::Technician: return "repaired by the technician";
    case IncidentEnd::Other: return "ended otherwise";
  }
  return "?";
}

// Polls the sets rather than receiving events: it opens a visit for each customer newly attached
// to a set, advances the open visits by the set's state, and hands those whose customer has left
// to Release. A change that comes and goes between two calls is not seen. Waits are timed with
// hours_, which AdvanceClock moves.
void AutoplaySummary::Observe(GameManager& gm) {
  for (ComputerSetScript* set : gm.ComputerSets()) {
    CustomerNPCScript* c = set->customer.Get();
    if (!c) continue;
    bool known = false;
    // Only an open visit counts as known, so a customer attached to a set again after being
    // released starts a second visit.
    for (const Visit& v : visits_) known = known || (!v.released && v.who.Get() == c);
    if (!known) visits_.push_back(Visit{c, set});
  }
  for (Visit& v : visits_) {
    CustomerNPCScript* c = v.who.Get();
    if (v.released) {
      // A runaway punched on its way out pays after all.
      if (v.ranAway && c && c->isPunched) {
        v.ranAway = false;
        --ranAway;
        ++paid;
        ++paidAfterPunch;
      }
      continue;
    }
    ComputerSetScript* set = v.set.Get();
    // Still the set's customer, so the visit goes on. If the set or the customer is gone, or the
    // set has another customer, control falls through to Release.
    if (set && c && set->customer.Get() == c) {
      // InUse is accepted too, because the billing wait may begin and end between two calls; such
      // a customer is counted as come and served in the same pass.
      if (!v.sat && (set->State() == PCState::WaitBilling || set->State() == PCState::InUse)) {
        v.sat = true;
        ++customersCame;
      }
      if (!v.served && set->State() == PCState::InUse) {
        v.served = true;
        ++served;
      }
      continue;
    }
    Release(v);
  }
  // Released runaways are kept while they exist, since a later punch can still turn them into
  // payers; other released visits are finished.
  std::erase_if(visits_, [](const Visit& v) { return v.released && (!v.who || !v.ranAway); });

  // Proposals waiting for the operator: a wait lasts while the same customer's set shows one.
  std::erase_if(waiting_, [](const Waiting& w) {
    // Stale waits go before new ones are added: the search below matches by set alone, so an old
    // entry would otherwise hide the next customer's wait at that set.
    ComputerSetScript* set = w.set.Get();
    return !set || !w.who || set->State() != PCState::WaitBilling || set->customer.Get() != w.who.Get();
  });
  for (ComputerSetScript* set : gm.ComputerSets()) {
    if (set->State() != PCState::WaitBilling) continue;
    bool known = false;
    for (const Waiting& w : waiting_) known = known || w.set.Get() == set;
    if (!known) waiting_.push_back(Waiting{set, set->customer, hours_});
  }
  // Measured while the wait is still running, so one that never ends counts as well. A wait since
  // hour 3.5 seen at 4.25 gives 0.75; on a tie the earlier record stays.
  for (const Waiting& w : waiting_)
    if (hours_ - w.since > longestWait) {
      longestWait = hours_ - w.since;
      longestWaitFrom = w.since;
    }
}

// Called once per visit, when the customer is no longer at the set. The tag is tested first, so a
// runaway is never counted as paid here even with the canvas showing. A customer whose object is
// already gone falls to the last branch.
void AutoplaySummary::Release(Visit& v) {
  v.released = true;
  CustomerNPCScript* c = v.who.Get();
  bool shownPaying = c && c->reactionCanvas && c->reactionCanvas->gameObject()->activeSelf();
  if (c && c->gameObject()->CompareTag("CustomerKabur")) {
    v.ranAway = true;
    ++ranAway;
  } else if (v.served && shownPaying) {
    ++paid;
  } else {
    ++sentAway;
  }
}

void AutoplaySummary::AdvanceClock(float inGameHours, int clockHour, float money) {
  if (moneyByHour.empty()) moneyByHour.push_back({0, clockHour, money, 0, setsBuilt});
  // The first call only sets the baseline. After that the net change between calls is booked:
  // 1000, 1500, 1200 gives earned 500 and spent 300, while gains and costs within one gap cancel
  // out.
  if (hasMoney_) {
    if (money > endMoney) earned += money - endMoney;
    else spent += endMoney - money;
  }
  hasMoney_ = true;
  endMoney = money;
  // Money is booked above even when no time has passed; the negated test also turns away NaN.
  if (!(inGameHours > 0)) return;
  hours_ += inGameHours;
  // The small margin makes up for float rounding, so 2.99995 already counts as hour 3. A step
  // across several hours adds a row for each, all with the same clock hour and money.
  while (lastWholeHour_ + 1 <= static_cast<int>(std::floor(hours_ + 1e-4f))) {
    ++lastWholeHour_;
    moneyByHour.push_back({lastWholeHour_, clockHour, money, earned, setsBuilt});
  }
}

void AutoplaySummary::IncidentStarted(IncidentKind kind) {
  // At most one incident of a kind is open at a time, so repeated reports of the same one add
  // nothing.
  for (const IncidentRecord& r : incidents)
    if (r.kind == kind && r.end == IncidentEnd::Open) return;  // the same one again
  incidents.push_back({kind, hours_});
}

void AutoplaySummary::IncidentEnded(IncidentKind kind, IncidentEnd how) {
  for (IncidentRecord& r : incidents) {
    // Only an open record is closed, so the first end reported stands and a call with nothing open
    // changes nothing.
    if (r.kind != kind || r.end != IncidentEnd::Open) continue;
    r.end = how;
    r.endHour = hours_;
  }
}

std::string AutoplaySummary::Text() const {
  std::string out;
  // Reused by every formatted line below. snprintf stores at most 159 characters and the
  // terminator, so a format has to fit whole, its newline included.
  char line[160];
  for (const HourMoney& h : moneyByHour) {
    std::snprintf(line, sizeof line, "hour %d (%02d:00) money %.0f earned %.0f sets %d\n", h.hour, h.clockHour,
                  h.money, h.earned, h.sets);
    out += line;
  }
  std::snprintf(line, sizeof line, "hours played %.1f\n", hours_);
  out += line;
  out += "sets built " + std::to_string(setsBuilt);
  if (!setsByTier.empty()) {
    out += " (";
    bool first = true;
    for (auto [tier, n] : setsByTier) {
      out += (first ? "" : ", ") + std::string("tier ") + std::to_string(tier) + ": " + std::to_string(n);
      first = false;
    }
    out += ")";
  }
  out += "\n";
  std::snprintf(line, sizeof line,
                "customers came %d served %d paid %d (%d after a punch) ran away %d sent away %d\n", customersCame,
                served, paid, paidAfterPunch, ranAway, sentAway);
  out += line;
  out += "children punched " + std::to_string(childrenPunched) + "\n";
  for (IncidentKind kind : {IncidentKind::PowerCut, IncidentKind::Fight, IncidentKind::InternetOutage}) {
    // Groups by end, so only ends that occurred are listed, as in "incidents power cut 2, 2 wired
    // at the box". A kind that never happened still prints with 0.
    std::map<IncidentEnd, int> ends;
    int n = 0;
    for (const IncidentRecord& r : incidents)
      if (r.kind == kind) {
        ++n;
        ++ends[r.end];
      }
    out += std::string("incidents ") + IncidentKindName(kind) + " " + std::to_string(n);
    for (auto [end, count] : ends) out += std::string(", ") + std::to_string(count) + " " + IncidentEndName(end);
    out += "\n";
  }
  std::string staff;
  for (const std::string& h : hired) staff += (staff.empty() ? "" : ", ") + h;
  // Ends without a newline: the technician counts that follow continue the same line.
  std::snprintf(line, sizeof line, "staff quests claimed %d, hired: %s; wages paid %d (Lp%.0f); ", questsClaimed,
                staff.empty() ? "nobody" : staff.c_str(), wagesPaid, wagesSpent);
  out += line;
  std::snprintf(line, sizeof line,
                "technician called %d; router upgrades %d; power cuts begun while the electrician was paid %d\n",
                technicianCalls, routerUpgrades, cutsWhileElectricianPaid);
  out += line;
  std::snprintf(line, sizeof line, "story chapters handed in %d of 4, reached %s; cutscenes skipped %d\n", storyChapters,
                storyReached.empty() ? "?" : storyReached.c_str(), storySkips);
  out += line;
  std::snprintf(line, sizeof line, "longest wait for the operator %.2f h (from hour %.1f)\n", longestWait,
                longestWaitFrom);
  out += line;
  if (!forced.empty()) {
    int n = 0;
    std::string kinds;
    for (const auto& [what, count] : forced) {
      n += count;
      kinds += (kinds.empty() ? "" : ", ") + what + " " + std::to_string(count);
    }
    out += "incidents forced " + std::to_string(n) + " (" + kinds + ")\n";
  }
  for (const auto& [kind, met] : threatsMet) {
    out += "threats " + kind + " " + std::to_string(met);
    // Keys of threatEnds begin with the kind and a space. The space keeps a kind "rat" from
    // matching "rats fled", and the prefix is cut off before printing.
    const std::string prefix = kind + " ";
    for (const auto& [end, count] : threatEnds)
      if (end.rfind(prefix, 0) == 0) out += ", " + std::to_string(count) + " " + end.substr(prefix.size());
    out += "\n";
  }
  if (partsRecycled + partsPutDown + partsThrown > 0)
    out += "parts it could not place: recycled " + std::to_string(partsRecycled) + ", put down elsewhere " +
           std::to_string(partsPutDown) + ", thrown " + std::to_string(partsThrown) + "\n";
  std::snprintf(line, sizeof line, "money start %.0f end %.0f (%+.0f): earned %.0f, spent %.0f\n", startMoney, endMoney,
                endMoney - startMoney, earned, spent);
  out += line;
  if (teleports > 0) out += "walks finished by a teleport " + std::to_string(teleports) + "\n";
  if (casinoPlays > 0) {
    out += "casino plays " + std::to_string(casinoPlays);
    for (const auto& [tier, count] : casinoOutcomes) out += ", " + tier + " " + std::to_string(count);
    std::snprintf(line, sizeof line, " (net %+.0f)\n", casinoNet);
    out += line;
  }
  if (arrests + jailings > 0) {
    out += "arrests " + std::to_string(arrests) + ", jailed " + std::to_string(jailings);
    for (const auto& [way, count] : jailExits) out += ", out by " + way + " " + std::to_string(count);
    out += "\n";
  }
  return out;
}

}  // namespace nk
