// The autoplay bot in the test café: a short day builds sets, serves and is paid; a power cut
// and a fight forced on it end through its own hands (the box's wires, a punch), and the
// summary says so. A game booted for the bot starts new and leaves the player's save alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/autoplay_operator.h"
#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "computers/computer_set_script.h"
#include "core/day_night_manager.h"
#include "core/shop_item_pc.h"
#include "shop/shop_instance.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_manager.h"
#include "player/player_script.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class AutoplayTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(77));
    bot = AutoplayOperator::Install(*world);
    ASSERT_NE(bot, nullptr);
  }
  // Runs until the bot's summary shows `hours` in-game hours.
  bool PlayHours(float hours) {
    return world->RunUntil(static_cast<int>((hours * 60 + 30) * 60), [&] { return bot->summary().hoursPlayed() >= hours; });
  }
  bool RunFor(float seconds, const std::function<bool()>& pred) {
    return world->RunUntil(static_cast<int>(seconds * 60), pred);
  }
  const IncidentRecord* Last(IncidentKind kind) const {
    const IncidentRecord* found = nullptr;
    for (const IncidentRecord& r : bot->summary().incidents)
      if (r.kind == kind) found = &r;
    return found;
  }
  ComputerSetScript* SetInUse() const {
    for (ComputerSetScript* s : gm->ComputerSets())
      if (s->State() == PCState::InUse) return s;
    return nullptr;
  }

  AutoplayOperator* bot = nullptr;
};

TEST_F(AutoplayTest, ATwoHourDayBuildsSetsServesCustomersAndEarns) {
  // One-hour packages, so customers seated within the day also finish within it.
  std::vector<Billing> shortest{*std::min_element(gm->_billings.begin(), gm->_billings.end(),
                                                  [](const Billing& a, const Billing& b) {
                                                    return a.BillingDuration < b.BillingDuration;
                                                  })};
  gm->_billings = shortest;
  // Money for a few first-tier sets, and no schoolboys (a teacher fetching one pays nothing).
  float setCost = 0;
  for (int tab = 0; tab < ShopInstance::PC_TAB_COUNT; ++tab) {
    float cheapest = 0;
    for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot)
      if (ShopItemPC* item = ShopInstance::Instance()->ItemAt(tab, slot))
        cheapest = cheapest == 0 ? item->Price() : std::min(cheapest, item->Price());
    setCost += cheapest;
  }
  gm->SetMoney(3 * setCost);
  gm->bocahSMPSpawnChance = 0;
  float start = gm->Money();
  ASSERT_TRUE(PlayHours(2));
  const AutoplaySummary& s = bot->summary();
  SCOPED_TRACE(s.Text());
  EXPECT_GE(s.setsBuilt, 1);
  EXPECT_EQ(static_cast<int>(gm->ComputerSets().size()), s.setsBuilt) << "every set it built registered";
  for (ComputerSetScript* set : gm->ComputerSets()) EXPECT_TRUE(set->IsMade);
  EXPECT_GE(s.served, 1);
  EXPECT_GE(s.paid, 1);
  EXPECT_LE(s.paid + s.ranAway + s.sentAway, s.customersCame + s.sentAway) << "nobody counted twice";
  EXPECT_GT(s.earned, 0) << "the café earned money";
  EXPECT_FLOAT_EQ(gm->Money(), start + s.earned - s.spent);
  EXPECT_GT(s.spent, 0) << "the parts were bought at the shop, not spawned";
  ASSERT_EQ(s.moneyByHour.size(), 3u) << "the money at the start and at each hour";
  EXPECT_FLOAT_EQ(s.moneyByHour.front().money, start);
  EXPECT_EQ(s.moneyByHour[1].clockHour, (s.moneyByHour[0].clockHour + 1) % 24);
  EXPECT_EQ(s.moneyByHour[2].clockHour, (s.moneyByHour[0].clockHour + 2) % 24);
  EXPECT_FLOAT_EQ(s.moneyByHour.front().earned, 0);
  EXPECT_LE(s.moneyByHour[1].earned, s.moneyByHour[2].earned);
  EXPECT_LE(s.moneyByHour.back().earned, s.earned);
  EXPECT_EQ(s.moneyByHour.back().sets, s.setsBuilt);
}

TEST_F(AutoplayTest, APowerCutEndsAtTheBoxAndAFightWithAPunch) {
  // A set in use first, so both incidents have something to stop.
  ComputerSetScript* set = nullptr;
  ASSERT_TRUE(RunFor(200, [&] { return (set = SetInUse()) != nullptr; })) << bot->summary().Text();

  gm->SetIsMatiLampu(true);
  ASSERT_TRUE(RunFor(60, [&] { return !gm->IsMatiLampu(); })) << "the bot did not bring the power back";
  const IncidentRecord* cut = Last(IncidentKind::PowerCut);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->end, IncidentEnd::FixedAtBox);

  // Two children at a set in use, as an accepted billing may bring them.
  ASSERT_TRUE(RunFor(200, [&] { return (set = SetInUse()) != nullptr; })) << bot->summary().Text();
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  ASSERT_NE(spawner, nullptr);
  for (Ref<BocahNPCScript>* slot : {&set->bocah1, &set->bocah2}) {
    if (BocahNPCScript* kid = slot->Get()) kid->Exit();
    *slot = nullptr;
  }
  // They come straight to their places and start at once, before any punch can be thrown.
  gm->delayBocahBerantem = 0;
  GameObject* first = spawner->SpawnBocahNonton(set->bocahPos1.Get(), set);
  GameObject* second = spawner->SpawnBocahNonton(set->bocahPos2.Get(), set);
  ASSERT_TRUE(first && second);
  set->bocah1 = first->GetComponent<BocahNPCScript>();
  set->bocah2 = second->GetComponent<BocahNPCScript>();
  for (BocahNPCScript* kid : {set->bocah1.Get(), set->bocah2.Get()})
    if (kid->nmAgent) kid->nmAgent->Warp(kid->target->position());
  ASSERT_TRUE(RunFor(5, [&] { return gm->IsLagiBerantem(); })) << "the fight did not start";
  int punched = bot->summary().childrenPunched;
  ASSERT_TRUE(RunFor(60, [&] { return !gm->IsLagiBerantem() && bot->summary().childrenPunched > punched; }))
      << "the bot did not end the fight with a punch";
  const IncidentRecord* fight = Last(IncidentKind::Fight);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->end, IncidentEnd::FighterPunched);
  EXPECT_FALSE(gm->IsLagiBerantem());
}

// The bot sets off to punch a lone watcher; a second child joins it and the two start to fight,
// stepping away from the table to the clear floor behind the chair. The bot, standing beyond the
// table's far end by then, follows the fighters to where they stand now, walks round the set
// without brushing its chair (which would shove it out of the set) and ends the fight with a punch.
TEST_F(AutoplayTest, AWatcherTurnedFighterIsPunchedWhereItStandsAndNoChairIsKicked) {
  ComputerSetScript* set = nullptr;
  ASSERT_TRUE(RunFor(200, [&] { return (set = SetInUse()) != nullptr; })) << bot->summary().Text();
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  ASSERT_NE(spawner, nullptr);
  for (Ref<BocahNPCScript>* slot : {&set->bocah1, &set->bocah2}) {
    if (BocahNPCScript* kid = slot->Get()) kid->Exit();
    *slot = nullptr;
  }
  gm->delayBocahBerantem = 0;
  Transform* seat = set->chair.front().Get();
  Ref<GameObject> chair(seat->gameObject());
  const Vector3 chairAt = seat->position();
  GameObject* first = spawner->SpawnBocahNonton(set->bocahPos1.Get(), set);
  ASSERT_NE(first, nullptr);
  set->bocah1 = first->GetComponent<BocahNPCScript>();
  set->bocah1->nmAgent->Warp(set->bocahPos1->position());
  PlayerScript* player = gm->playerScript.Get();
  auto feet = [&] { return player->_playerController->transform()->position(); };
  ASSERT_TRUE(RunFor(20, [&] { return bot->StatusLine().find("sending a child off") != std::string::npos; }));
  // On its way, the bot is carried beyond the far end of the table: from there the way to the
  // floor behind the chair rounds the table's corner and the chair's.
  Vector3 forward = seat->forward();
  forward.y = 0;
  forward = glm::normalize(forward);
  const Vector3 right(forward.z, 0, -forward.x);
  NavMeshHit beyond;
  ASSERT_TRUE(NavMesh::SamplePosition(chairAt + right * 1.3f + forward * 1.08f, 0.2f, &beyond));
  player->_playerController->transform()->SetPosition(Vector3(beyond.position.x, feet().y, beyond.position.z));
  GameObject* second = spawner->SpawnBocahNonton(set->bocahPos2.Get(), set);
  ASSERT_NE(second, nullptr);
  set->bocah2 = second->GetComponent<BocahNPCScript>();
  set->bocah2->nmAgent->Warp(set->bocahPos2->position());
  ASSERT_TRUE(RunFor(5, [&] { return gm->IsLagiBerantem(); })) << "the fight did not start";
  Ref<BocahNPCScript> fighter1 = set->bocah1, fighter2 = set->bocah2;
  // The fighters stand behind the chair, well away from where the watcher stood.
  ASSERT_LT(glm::dot(fighter1->transform()->position() - chairAt, forward), -0.5f);
  ASSERT_GT(math::HorizontalDistance(fighter1->transform()->position(), set->bocahPos1->position()), 0.8f);
  const int punched = bot->summary().childrenPunched;
  float chairMoved = 0;
  float nearest = 1e9f;  // from the feet to the nearer fighter as the fight ends
  ASSERT_TRUE(RunFor(10, [&] {
    if (chair) chairMoved = std::max(chairMoved, math::HorizontalDistance(chair->transform()->position(), chairAt));
    nearest = 1e9f;
    for (BocahNPCScript* f : {fighter1.Get(), fighter2.Get()})
      if (f) nearest = std::min(nearest, math::HorizontalDistance(feet(), f->transform()->position()));
    return !gm->IsLagiBerantem();
  })) << "the bot did not end the fight";
  const IncidentRecord* fight = Last(IncidentKind::Fight);
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->end, IncidentEnd::FighterPunched);
  EXPECT_TRUE(RunFor(3, [&] { return bot->summary().childrenPunched > punched; })) << bot->summary().Text();
  EXPECT_LT(nearest, 1.5f) << "the punch came from around the place the fighter had left";
  EXPECT_LT(chairMoved, 0.02f) << "the bot's body shoved the set's chair";
  EXPECT_EQ(bot->summary().teleports, 0) << "a walk that got nowhere ended by moving the player";
}

// A chair place that turns out blocked once the table stands (a crate put where the chair
// goes): the bot cannot put the chair down there, gives the place up with its hands free,
// clears what it put there and goes on building elsewhere and serving.
TEST_F(AutoplayTest, ABlockedPlaceIsGivenUpAndTheBotPlaysOn) {
  gm->bocahSMPSpawnChance = 0;
  gm->SetMoney(300000);  // the lost place costs part of a set
  PlayerScript* player = gm->playerScript.Get();
  // The first table, once carried from the delivery and put down at its place.
  Ref<GameObject> firstTable;
  ASSERT_TRUE(RunFor(120, [&] {
    if (!firstTable && player->IsHolding() && player->heldObj->CompareTag("Table")) firstTable = player->heldObj;
    return firstTable && !player->IsHolding();
  })) << bot->summary().Text();
  GameObject* table = firstTable.Get();
  GameObject* post = GameObject::Create("Crate");
  post->SetLayer(Layers::NameToLayer("Wall"));
  post->transform()->SetPosition(table->transform()->TransformPoint({0, 0, -0.6f}));
  auto* box = post->AddComponent<BoxCollider>();
  box->size = {0.3f, 0.5f, 0.3f};
  box->center = {0, 0.25f, 0};

  bool heldChair = false;
  ASSERT_TRUE(RunFor(240, [&] {
    heldChair |= player->IsHolding() && player->heldObj->CompareTag("Chair");
    return log.Count(LogLevel::Warning, "a set's place is blocked") > 0;
  })) << bot->summary().Text();
  EXPECT_TRUE(heldChair);
  const AutoplaySummary& s = bot->summary();
  ASSERT_TRUE(RunFor(60, [&] { return s.partsRecycled + s.partsPutDown + s.partsThrown == 1; })) << s.Text();
  EXPECT_FALSE(player->IsHolding()) << "the bot still holds the chair";
  // What stood at the blocked place goes to the recycle area too, and a set is built elsewhere.
  ASSERT_TRUE(RunFor(300, [&] { return !firstTable && !gm->ComputerSets().empty(); })) << s.Text();
  const int served = s.served;
  ASSERT_TRUE(PlayHours(s.hoursPlayed() + 1.5f));
  EXPECT_GT(s.served, served) << s.Text();
  EXPECT_LT(s.longestWait, 1.0f) << s.Text();
}

// A built set's table pushed off its place: the parts cannot go back around it, so the bot
// clears the set to the recycle area and builds a new one on the same place.
TEST_F(AutoplayTest, ASetWhoseTableWasPushedOffIsClearedAndBuiltAgainInItsPlace) {
  gm->bocahSMPSpawnChance = 0;
  // Enough for the sets it builds meanwhile, the router upgrades it buys once well off and
  // the set built again.
  gm->SetMoney(900000);
  ASSERT_TRUE(RunFor(300, [&] { return !gm->ComputerSets().empty(); })) << bot->summary().Text();
  ComputerSetScript* set = gm->ComputerSets().front();
  Ref<GameObject> table(set->gameObject()->transform()->parent()->gameObject());
  const Vector3 place = table->transform()->position();
  const int built = bot->summary().setsBuilt;
  table->transform()->SetPosition(place + Vector3(0.8f, 0, 0.5f));
  auto rebuilt = [&] {
    for (ComputerSetScript* s : gm->ComputerSets()) {
      Transform* t = s->gameObject()->transform()->parent();
      if (t && t->gameObject() != table.Get() && math::HorizontalDistance(t->position(), place) < 0.2f) return true;
    }
    return false;
  };
  ASSERT_TRUE(RunFor(600, [&] { return !table && rebuilt(); })) << bot->summary().Text();
  EXPECT_GT(bot->summary().setsBuilt, built);
  EXPECT_GE(bot->summary().partsRecycled, 6) << "every part of the old set went to the recycle area";
}

// A bot kept across a new load of its café (it outlives the scene's game state) surveys the new
// floor and forgets the set it was building in the old one: the first part it carries in the
// new café is a table, and the set it builds there registers.
TEST_F(AutoplayTest, AfterItsCafeIsLoadedAgainTheBotStartsItsSetAfresh) {
  gm->bocahSMPSpawnChance = 0;
  gm->SetMoney(300000);  // kept by the save record into the new café
  PlayerScript* player = gm->playerScript.Get();
  // Mid-build: the table stands and the next part is in the hands.
  ASSERT_TRUE(RunFor(200, [&] { return player->IsHolding() && !player->heldObj->CompareTag("Table"); }))
      << bot->summary().Text();
  world->MoveToScene(bot->gameObject(), world->PersistentScene());
  ASSERT_NE(world->Service<SceneManager>().LoadScene("Cafe"), nullptr);
  ASSERT_TRUE(RunFor(1, [&] { return GameManager::Instance() && GameManager::Instance() != gm; }));
  gm = GameManager::Instance();
  gm->PercentageChanceMatiLampu = 0;
  gm->PercentageChanceInternetMati = 0;
  gm->percentageChanceSpawnBomber = 0;
  gm->bocahSMPSpawnChance = 0;
  std::string firstCarried;
  ASSERT_TRUE(RunFor(200, [&] {
    PlayerScript* p = gm->playerScript.Get();
    if (p && p->IsHolding() && firstCarried.empty()) firstCarried = p->heldObj->tag();
    return !firstCarried.empty();
  })) << bot->summary().Text();
  EXPECT_EQ(firstCarried, "Table");
  ASSERT_TRUE(RunFor(300, [&] { return !gm->ComputerSets().empty(); })) << bot->summary().Text();
  EXPECT_EQ(log.Count(LogLevel::Warning, "did not register"), 0);
}

// Incidents forced on the café every few in-game minutes, in turn, each counted once.
TEST_F(AutoplayTest, IncidentsAreForcedInTurnAtTheIntervalAsked) {
  bot->forceIncidentMinutes = 20;
  ASSERT_TRUE(PlayHours(2.05f));
  const AutoplaySummary& s = bot->summary();
  SCOPED_TRACE(s.Text());
  int forced = 0;
  for (const auto& [what, n] : s.forced) forced += n;
  // Six turns in two hours; a kind that cannot start then (already on, no set in use) passes
  // its turn to the next.
  EXPECT_EQ(forced, 6);
  EXPECT_GE(s.forced.count("power cut"), 1u);
  EXPECT_GE(s.forced.count("internet outage"), 1u);
  EXPECT_NE(s.Text().find("incidents forced 6 ("), std::string::npos);
}

// The player's game, then one booted for the bot (as `--autoplay` does), then the player's
// again: the bot started from a new game and its saves went elsewhere.
class AutoplayBootTest : public CafeWorldTest {
 protected:
  void Reboot(bool autoplay) {
    world->SendApplicationQuit();
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
    BootOptions options;
    options.autoplay = autoplay;
    ASSERT_NO_FATAL_FAILURE(BootCafe(5, options));
  }
};

TEST_F(AutoplayBootTest, TheBotPlaysANewGameOfItsOwnAndThePlayersSaveStays) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(5));
  const float start = gm->Money();
  const std::string playersFile = SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME);
  gm->SetMoney(start + 12345);
  gm->SaveAll();

  ASSERT_NO_FATAL_FAILURE(Reboot(true));
  EXPECT_FLOAT_EQ(gm->Money(), start) << "the bot's game is a new one";
  EXPECT_NE(SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME), playersFile);
  gm->SetMoney(1);
  gm->SaveAll();

  ASSERT_NO_FATAL_FAILURE(Reboot(false));
  EXPECT_EQ(SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME), playersFile);
  EXPECT_FLOAT_EQ(gm->Money(), start + 12345) << "the player's save was not touched by the bot";

  // The next run of the bot starts new again, whatever the last one saved.
  ASSERT_NO_FATAL_FAILURE(Reboot(true));
  EXPECT_FLOAT_EQ(gm->Money(), start);
}

}  // namespace
}  // namespace nk::test
