// AutoplayOperator: a bot that runs the café through the player's own operations — the shop on
// the operator's screen, the hands carrying and placing parts through the ghost, the billing
// list, punches for children and fighters, and the wires of the electricity box — and keeps a
// summary of what happened.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "autoplay/autoplay_summary.h"
#include "autoplay/floor_plan.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace nk {

class BocahNPCScript;
class ComputerSetScript;
class GameManager;
class PlayerScript;
class ShopItemPC;
class World;

// The kinds of part a set is built from, in the order the bot places them.
enum class PartKind { Table, Monitor, Keyboard, Tower, Mouse, Chair };
constexpr int PART_KINDS = 6;

class AutoplayOperator : public Component {
  NK_COMPONENT(AutoplayOperator)
 public:
  static void Reflect(TypeBuilder<AutoplayOperator>& t);

  // Money a set must leave over, in multiples of its price, before a better tier is bought.
  float richFactor = 3;
  // Longest walk before the bot gives up on the controller and moves the player there.
  float walkTimeout = 15;
  bool printSummaryOnQuit = false;

  const AutoplaySummary& summary() const { return summary_; }
  std::string StatusLine() const;

  // Adds the bot to the current game scene (once), or null without a game scene.
  static AutoplayOperator* Install(World& world);
  static AutoplayOperator* Find(World& world);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

 private:
  // What the bot is doing, for the status line.
  std::string doing_ = "starting";

  // The brain: one task at a time, most urgent first.
  Routine Brain();
  bool Ready();
  BocahNPCScript* ChildToPunch() const;
  bool DeskHasWork() const;

  // The player's body (autoplay_walk.cpp).
  Routine WalkTo(Vector3 goal, float within);
  Routine Tap(std::string action);
  void StopWalking();
  void Face(const Vector3& point);
  bool AimHits(const GameObject* target);
  Vector3 Feet() const;
  // Eight points on the navmesh around `centre`, `radius` away, the nearest to the feet first.
  std::vector<Vector3> PointsAround(Vector3 centre, float radius) const;

  // The operator's screen and the shop.
  Routine EnterDesk();
  Routine LeaveInteraction();
  void DoDeskWork();
  // Buys the next part of the set being built; false when it could not be paid.
  bool BuyNextPart();

  // Building (autoplay_build.cpp).
  bool WantsToBuild();
  Routine BuildStep();
  Routine Fetch(Ref<GameObject> part);
  Routine PlaceHeld(Vector3 standAt, Vector3 aimAt);
  ShopItemPC* ItemFor(PartKind kind, int tier) const;
  int TierCount() const;
  float SetCost(int tier) const;
  int ChooseTier() const;
  // Where a part goes on `table` (the slot's middle for the table itself), and where to stand.
  Vector3 PartPoint(PartKind kind, const GameObject* table) const;
  Vector3 StandPoint(PartKind kind, const GameObject* table) const;

  // Sets it built that lost a part (a chair knocked over, a part pushed off): put it back.
  struct BuiltSet {
    Ref<GameObject> table;
    Ref<ComputerSetScript> set;  // the table's own, found once
    std::array<Ref<GameObject>, PART_KINDS> parts;
    float brokenSince = -1;
  };
  BuiltSet* BrokenSet();
  Routine Repair(BuiltSet* set);

  // Decorating once rich (autoplay_decor.cpp).
  bool WantsToDecorate();
  Routine Decorate();
  Routine PaintAWall();
  Routine HangAPoster();
  int decorStage_ = 0;  // 0: nothing yet, 1: a wall painted, 2: a poster hung too

  // Incidents (autoplay_incidents.cpp).
  Routine PunchChild(Ref<BocahNPCScript> kid);
  Routine FixPower();
  void Subscribe(GameManager* gm);

  Ref<GameManager> gm_;
  Ref<PlayerScript> player_;
  FloorPlan plan_;
  AutoplaySummary summary_;
  bool started_ = false;
  RoutineId brain_ = 0;
  float lastTimeOfDay_ = -1;

  // The set being built: its place, tier, the next part, and what was bought but not placed.
  SetSlot* slot_ = nullptr;
  int tier_ = 0;
  int nextPart_ = 0;
  Ref<GameObject> table_;
  Ref<GameObject> bought_;
  std::array<Ref<GameObject>, PART_KINDS> placed_;
  std::vector<BuiltSet> built_;
  int placeTries_ = 0;
  float nextProbe_ = 0;

  bool wiring_ = false;    // the bot is at the box's wires
  bool punching_ = false;  // the bot's punch is on its way
  Subscription powerOff_, powerOn_, fightOn_, fightOff_, netOff_, netOn_;
};

}  // namespace nk
