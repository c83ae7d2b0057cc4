// AutoplayOperator: a bot that runs the café through the player's own operations — the shop on
// the operator's screen, the hands carrying and placing parts through the ghost, the billing
// list, punches for children and fighters, and the wires of the electricity box — and keeps a
// summary of what happened.
#pragma once
#include <array>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "autoplay/autoplay_summary.h"
#include "autoplay/floor_plan.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace nk {

class BocahNPCScript;
class BomberNPCScript;
class NPCQuestScript;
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
  // In-game minutes between incidents the bot forces on its own café (a soak's stress), in
  // turn a power cut, an internet outage, a fight and a ghost; 0 forces none.
  float forceIncidentMinutes = 0;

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
  // One log line at each in-game hour of the run.
  void LogHour() const;

  // The player's body (autoplay_walk.cpp). It walks the navmesh keeping a margin off
  // furniture and parts; WalkAlong reads its goal again as it goes (someone on the move) and
  // stops early once `there` says the errand can be done from where the body stands.
  Routine WalkTo(Vector3 goal, float within);
  Routine WalkAlong(std::function<Vector3()> goalNow, float within, std::function<bool()> there = {});
  float BodyRadius() const;
  // The body keeps this far off furniture and parts as it walks: the mesh keeps only its own
  // width off them, and a body that brushes a chair shoves it out of its set.
  static constexpr float FURNITURE_MARGIN = 0.2f;
  // A point to stand on is this far from anyone else standing about.
  static constexpr float PERSON_CLEARANCE = 0.65f;
  // The gap between the body standing at `feet` and the nearest furniture or part, and the way
  // out of it (`away`, may be null); large when none is near.
  float FurnitureGap(const Vector3& feet, Vector3* away) const;
  Routine Tap(std::string action);
  void StopWalking();
  void Face(const Vector3& point);
  bool AimHits(const GameObject* target);
  // Whether the aim, turned to `point`, would strike `target` first (within the hands' reach).
  bool CouldStrike(const GameObject* target, const Vector3& point) const;
  Vector3 Feet() const;
  // Eight points on the navmesh around `centre`, `radius` away, the nearest to the feet first;
  // with `clearOfFurniture`, only those the body can stand on without touching any.
  std::vector<Vector3> PointsAround(Vector3 centre, float radius, bool clearOfFurniture = false) const;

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
  // Gets rid of a part it cannot put where it meant to: sold back at the recycle area, else
  // put down on the floor close by, else thrown, so the hands are free for the café again.
  Routine DisposeHeld();
  enum class Disposal { None, Recycled, PutDown, Thrown };
  Disposal lastDisposal_ = Disposal::None;
  // Where a part is put down to be recycled, and the recycle area's middle; false without one.
  bool RecyclePoint(Vector3& aim, Vector3& centre) const;
  ShopItemPC* ItemFor(PartKind kind, int tier) const;
  int TierCount() const;
  float SetCost(int tier) const;
  int ChooseTier() const;
  // Where a part goes on `table` (the slot's middle for the table itself), and where to stand.
  Vector3 PartPoint(PartKind kind, const GameObject* table) const;
  Vector3 StandPoint(PartKind kind, const GameObject* table) const;

  // Sets it built that lost a part (a chair knocked over, a part pushed off): put it back. A
  // set that cannot be put back together (its table pushed off its place, a part gone or
  // refusing to go back in) is cleared: its parts go to the recycle area, one trip at a time,
  // and its place is built again.
  struct BuiltSet {
    Ref<GameObject> table;
    Ref<ComputerSetScript> set;  // the table's own, found once
    std::array<Ref<GameObject>, PART_KINDS> parts;  // the table first
    int slot = -1;  // its place in the floor plan
    Vector3 tableAt{0, 0, 0};
    float tableYaw = 0;
    float brokenSince = -1;
    bool reported = false;  // the breakage is in the log
    int failures = 0;       // repairs that put nothing back
    bool clearing = false;
    bool rebuild = true;    // its place is built again once cleared
    bool cleared = false;
  };
  BuiltSet* BrokenSet();
  Routine Repair(BuiltSet* set);
  Routine ClearStep(BuiltSet* set);
  bool TableMoved(const BuiltSet& set) const;
  // Starts clearing the parts placed for the set being built and gives its place up.
  void AbandonSlot(bool rebuild);
  // The place of the set being built, or null.
  SetSlot* BuildingSlot() { return plan_.SlotAt(slot_); }
  const SetSlot* BuildingSlot() const { return plan_.SlotAt(slot_); }
  // Drops the set being built and the sets it looks after: they belong to the floor it surveyed.
  void ForgetBuilding();

  // Decorating once rich (autoplay_decor.cpp).
  bool WantsToDecorate();
  Routine Decorate();
  Routine PaintAWall();
  Routine HangAPoster();
  int decorStage_ = 0;  // 0: nothing yet, 1: a wall painted, 2: a poster hung too

  // The casino when rich, and the police (autoplay_casino.cpp).
  bool WantsCasino();
  Routine PlayCasinoRound();
  bool PoliceHolds() const;
  Routine DealWithPolice();
  float nextCasinoHour_ = 0;
  bool wasCaught_ = false;
  bool wasJailed_ = false;

  // The street (autoplay_street.cpp): a round of basketball now and then, and the prizes it
  // wins fed to the wishing well at night.
  bool WantsStreet();
  Routine StreetStep();
  Routine BasketballRound();
  Routine FeedWell(Ref<GameObject> item);
  Routine FeedWellAtRim(Ref<GameObject> item);
  float nextBasketHour_ = 1;  // run hours of the next round
  std::vector<Ref<GameObject>> spare_;  // prizes the café does not need
  int basketRounds_ = 0, wellFeeds_ = 0;

  // Incidents (autoplay_incidents.cpp).
  Routine PunchChild(Ref<BocahNPCScript> kid);
  // A point `reach` from `centre` to punch from: on the floor, clear of furniture where any is,
  // the nearest to the feet, in a direction from `centre` not yet in `tried`; false when none.
  bool PunchStand(Vector3 centre, float reach, const std::vector<Vector3>& tried, Vector3* at) const;
  // Two stands this alike in direction from the child are the same.
  static constexpr float TRIED_DIRECTION = 0.9f;
  Routine FixPower();
  // Starts the next incident in turn that can start now (autoplay_incidents.cpp).
  void ForceIncident();
  void Subscribe(GameManager* gm);

  // Threats (autoplay_threats.cpp): the one to take on now, the fight, the tally of each met.
  GameObject* ThreatToFight() const;
  Routine FightThreat(Ref<GameObject> who);
  void WatchThreats();
  // Buys the one-punch skill when the café can spare it; true when bought.
  bool BuyOnePunch();
  struct TrackedThreat {
    Ref<GameObject> who;
    const char* kind = "";
    bool dead = false;   // a ghost is gone at once when killed: seen dead the frame before
    float stolen = 0;    // what a sprite carries
    bool ended = false;  // counted
  };
  std::vector<TrackedThreat> threats_;
  // The staff (autoplay_staff.cpp): talking to the quest givers, their deliveries and the
  // bombers of the guard's quest, the wages, the technician and the router upgrades.
  bool WantsStaffWork();
  Routine StaffStep();
  void DoStaffDeskWork();
  IncidentEnd OutageEnd() const;
  Routine TalkTo(Ref<NPCQuestScript> giver);
  Vector3 TalkStand(const Component* zone, const Vector3& speaker) const;
  Routine Deliver(Ref<NPCQuestScript> giver, Ref<GameObject> item);
  Routine PunchBomber(Ref<BomberNPCScript> bomber);
  double nextStaffTry_ = 0;
  // The story's chapters (autoplay_story.cpp).
  void TallyStory();
  bool WantsStory();
  Routine StoryStep();
  Routine WatchCutscene();
  double nextStoryTry_ = 0;
  Subscription staffPowerOff_;
  bool staffWatching_ = false;

  Ref<GameManager> gm_;
  Ref<PlayerScript> player_;
  FloorPlan plan_;
  AutoplaySummary summary_;
  bool started_ = false;
  RoutineId brain_ = 0;
  float lastTimeOfDay_ = -1;

  // The set being built: its place (an index into the floor plan, -1 for none), tier, the next
  // part, and what was bought but not placed. A new survey of the floor forgets all of it.
  int slot_ = -1;
  int tier_ = 0;
  int nextPart_ = 0;
  Ref<GameObject> table_;
  Ref<GameObject> bought_;
  std::array<Ref<GameObject>, PART_KINDS> placed_;
  std::list<BuiltSet> built_;  // kept in place while a repair works on one
  int placeTries_ = 0;
  float nextProbe_ = 0;
  float nextForced_ = -1;  // run hours of the next forced incident
  int forcedTurn_ = 0;

  bool wiring_ = false;    // the bot is at the box's wires
  bool punching_ = false;  // the bot's punch is on its way
  Subscription powerOff_, powerOn_, fightOn_, fightOff_, netOff_, netOn_;
};

}  // namespace nk
