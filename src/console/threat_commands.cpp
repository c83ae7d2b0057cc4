// Console commands of the café's threats and the guard.
#include "console/threat_commands.h"

#include <algorithm>
#include <vector>

#include "characters/bomber_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/hantu_npc_script.h"
#include "characters/health_controller.h"
#include "characters/npc_tuyul_script.h"
#include "characters/satpam_script.h"
#include "console/command_text.h"
#include "core/game_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {
namespace {

constexpr const char* STAFF_USAGE = "staff guard hire|pay SECONDS|status";
// Paid time one command may add: a year of play.
constexpr double MAX_PAY_SECONDS = 365.0 * 24 * 3600;

template <class E>
std::string NameOf(E v) {
  const std::string* n = EnumInfoOf<E>().NameOf(static_cast<int>(v));
  return n ? *n : std::to_string(static_cast<int>(v));
}

std::string HealthText(const HealthController* hc) {
  return hc ? command_text::Fixed(hc->Health()) + (hc->isDead ? " dead" : "") : std::string("none");
}

std::string BomberState(const BomberNPCScript* b) {
  if (b->IsDead()) return b->diedOfExploding ? "exploded" : "beaten";
  return b->isExploding ? "fuse" : "walking";
}

std::string GuardLine(const SatpamScript* g) {
  return "guard state=" + NameOf(g->State()) + " paid=" + command_text::Fixed(std::max(0.0f, g->timerPay)) +
         " targets=" + std::to_string(g->targetBomber.size()) +
         " bubble=" + (g->canvasReaction && g->canvasReaction->activeSelf() ? "shown" : "hidden") +
         " baton=" + (g->pentunganModel && g->pentunganModel->activeSelf() ? "shown" : "hidden") +
         " at " + command_text::Point(g->transform()->position());
}

// The visitors of a type made by the spawn just run (those that were not there before).
template <class T>
std::vector<T*> NewSince(World& world, const std::vector<T*>& before) {
  std::vector<T*> out;
  for (T* t : world.FindObjectsOfType<T>())
    if (std::find(before.begin(), before.end(), t) == before.end()) out.push_back(t);
  return out;
}

std::string PathOf(const Transform* t) { return t ? t->gameObject()->Path() : std::string("nowhere"); }

SatpamScript* Guard(Console& c) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    c.Error("no game scene");
    return nullptr;
  }
  SatpamScript* guard = gm->satpamScript.Get();
  if (!guard) c.Error("the café has no guard");
  return guard;
}

void StaffCommand(Console& c, const Console::Args& a) {
  if (a.empty() || a[0] != "guard") return c.Error(std::string("usage: ") + STAFF_USAGE);
  SatpamScript* guard = Guard(c);
  if (!guard) return;
  if (a.size() == 2 && a[1] == "hire") {
    // Until his quests can hire him, this is how he comes to work: as a hired guard loaded
    // from a save, with his baton.
    guard->SetHiredAtStart();
    guard->SetPentungan(true);
    return c.Print("staff " + GuardLine(guard));
  }
  if (a.size() == 3 && a[1] == "pay") {
    float seconds = 0;
    if (!c.ReadFloat(a[2], "SECONDS", 0, MAX_PAY_SECONDS, seconds)) return;
    guard->PaySatpam(seconds);
    return c.Print("staff " + GuardLine(guard));
  }
  if (a.size() == 2 && a[1] == "status") return c.Print("staff " + GuardLine(guard));
  c.Error(std::string("usage: ") + STAFF_USAGE);
}

}  // namespace

bool IsThreatIncident(const std::string& what) { return what == "bomber" || what == "ghost" || what == "tuyul"; }

void ThreatIncidentCommand(Console& c, const std::string& what) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  if (!spawner) return c.Error("no customer spawner");
  World& world = c.world();
  if (what == "bomber") {
    const auto before = world.FindObjectsOfType<BomberNPCScript>();
    spawner->SpawnBomberRandomTarget();
    const auto made = NewSince(world, before);
    if (made.empty()) return c.Error("no bomber came (no bomber template, spawn point or bomb spot)");
    return c.Print("incident bomber: " + made.front()->gameObject()->name() + " heading for " +
                   PathOf(made.front()->bomberTarget.Get()));
  }
  if (what == "ghost") {
    const auto before = world.FindObjectsOfType<HantuNPCScript>();
    spawner->SpawnHantu();
    const auto made = NewSince(world, before);
    if (made.empty()) return c.Error("no ghost came (no ghost template or spawn point)");
    return c.Print("incident ghost: " + made.front()->gameObject()->name() + " heading for " +
                   PathOf(made.front()->hantuTarget.Get()));
  }
  const auto before = world.FindObjectsOfType<NPCTuyulScript>();
  spawner->SpawnTuyul();
  const auto made = NewSince(world, before);
  if (made.empty()) return c.Error("no sprite came (no sprite template or spawn point)");
  c.Print("incident tuyul: " + made.front()->gameObject()->name() + " heading for " +
          PathOf(made.front()->nyolongPos.Get()));
}

void PrintThreatLines(Console& c) {
  World& world = c.world();
  int n = 0;
  for (BomberNPCScript* b : world.FindObjectsOfType<BomberNPCScript>())
    c.Print("bomber " + std::to_string(++n) + " state=" + BomberState(b) + " health=" + HealthText(b->hc.Get()) +
            " fuse=" + command_text::Fixed(b->timer) + " at " + command_text::Point(b->transform()->position()));
  n = 0;
  for (HantuNPCScript* h : world.FindObjectsOfType<HantuNPCScript>())
    c.Print("ghost " + std::to_string(++n) + " state=" + (h->state == CustomerState::OnPC ? "haunting" : "walking") +
            " health=" + HealthText(h->hc.Get()) + " at " + command_text::Point(h->transform()->position()));
  n = 0;
  for (NPCTuyulScript* t : world.FindObjectsOfType<NPCTuyulScript>())
    c.Print("tuyul " + std::to_string(++n) + " state=" + NameOf(t->State()) + " stolen=" +
            command_text::Amount(t->moneyDicolong) + " hit=" + (t->hasHit ? "1" : "0") + " at " +
            command_text::Point(t->transform()->position()));
  if (GameManager* gm = GameManager::Instance())
    if (SatpamScript* g = gm->satpamScript.Get()) c.Print(GuardLine(g));
}

void RegisterThreatCommands(Console& console) { console.Register("staff", STAFF_USAGE, StaffCommand); }

}  // namespace nk
