// The whole first loop by the player's own hands: a new game buys the six parts at the shop,
// the player walks to where each was delivered, carries it to the table's place and puts it
// down through the ghost; PC 1 registers, the operator's screen opens from the desk, a customer
// pays; after a save and a fresh start the café is back and PC 1 serves again.
#include <regex>
#include <string>
#include <vector>

#include "building/object_placer.h"
#include "cafe_fixture.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/character/first_person_controller.h"
#include "platform/ui/button.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/shop_instance.h"
#include "support/game_script.h"

namespace nk::test {
namespace {

class HandsLoopTest : public CafeTest {
 protected:
  void SetUp() override {
    CafeTest::SetUp();
    if (HasFatalFailure()) return;
    FindPlayer();
  }
  // Quits this run and boots the same data folder in a new world, as starting the game again.
  void Restart() {
    world->SendApplicationQuit();
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
    SetUp();
  }

  // Walks to a fixed goal and stops there, failing the test when it is not reached.
  bool WalkTo(const Vector3& goal, float within = 0.1f, float seconds = 20) {
    if (!WalkTowards([&] { return goal; }, within, seconds)) {
      ADD_FAILURE() << "did not reach " << goal.x << " " << goal.z << " (at " << Feet().x << " " << Feet().z << ")";
      return false;
    }
    Frames(3);  // stop and stand
    return true;
  }

  // Buys an item of the PC-parts page by its id; returns what was delivered.
  GameObject* Buy(const std::string& id) {
    ShopInstance* shop = ShopInstance::Instance();
    for (int tab = 0; tab < ShopInstance::PC_TAB_COUNT; ++tab)
      for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
        ShopItemPC* item = shop->ItemAt(tab, slot);
        if (!item || item->ItemID() != id) continue;
        shop->ChangeShopTabIndex(tab);
        float before = gm->Money();
        EXPECT_TRUE(shop->PurchaseItem(slot)) << id;
        EXPECT_FLOAT_EQ(gm->Money(), before - item->Price()) << id;
        return shop->LastDelivered();
      }
    ADD_FAILURE() << "the shop sells no " << id;
    return nullptr;
  }
  // Walks up to the delivered part from the café side, aims at it and picks it up.
  void Fetch(GameObject* part) {
    ASSERT_NE(part, nullptr);
    Frames(20);  // let it settle where it was dropped
    Vector3 c = CentreOf(part);
    ASSERT_TRUE(WalkTo({c.x, 0, c.z + 1.3f}));
    AimAt(CentreOf(part));
    Frames(2);
    Press("Interact");
    ASSERT_TRUE(world->RunUntil(60, [&] { return player->heldObj.Get() == part && player->canThrow; }))
        << part->name() << " did not come into the hands";
    EXPECT_TRUE(placer->ghostObjInstance) << "carrying shows the ghost";
  }
  // Carries what is held to `standAt`, aims at `point` and puts it down through the ghost.
  void PlaceAt(const Vector3& standAt, const Vector3& point) {
    GameObject* part = player->heldObj.Get();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(WalkTo(standAt));
    AimAt(point);
    Frames(4);
    ASSERT_TRUE(placer->isOnSurface) << part->name() << ": the ghost is not on a surface";
    ASSERT_FALSE(placer->isGhostColliding) << part->name() << ": the ghost is blocked";
    GameObject* ghost = placer->GhostObject();
    ASSERT_NE(ghost, nullptr);
    Vector3 ghostAt = ghost->transform()->position();
    Press("Place");
    ASSERT_FALSE(player->heldObj) << part->name() << " stayed in the hands";
    EXPECT_EQ(part->transform()->parent(), gm->WarnetItemParent.Get());
    Vector3 at = part->transform()->position();
    EXPECT_NEAR(at.x, ghostAt.x, 0.05f) << part->name();
    EXPECT_NEAR(at.z, ghostAt.z, 0.05f) << part->name();
    Frames(30);  // it settles
  }

};

// Where the PC goes: the table's middle on the floor, the chair on the door's side.
constexpr Vector3 TABLE_AT{0, 0, 6};
constexpr float TOP = 0.75f;  // the table top's height

TEST_F(HandsLoopTest, FromTheFirstPurchaseToAPaymentAndBackAfterARestart) {
  EXPECT_FLOAT_EQ(gm->Money(), 75000) << "a new game";
  ASSERT_TRUE(gm->computers.empty());

  // The table first, then the parts on its top, the chair last (in front, where the player
  // stood to reach the top).
  Fetch(Buy("table-1"));
  PlaceAt({0, 0, 3.8f}, TABLE_AT);
  struct Part {
    const char* id;
    Vector3 on;
  } parts[] = {
      {"monitor-1", {0, TOP, 6.15f}},
      {"keyboard-1", {0, TOP, 5.8f}},
      {"tower-1", {0.42f, TOP, 6.1f}},
      {"mouse-1", {0.3f, TOP, 5.8f}},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(p.id);
    Fetch(Buy(p.id));
    PlaceAt({0, 0, 4.6f}, p.on);
  }
  Fetch(Buy("chair-1"));
  PlaceAt({0, 0, 4.0f}, {0, 0, 5.4f});
  EXPECT_FLOAT_EQ(gm->Money(), 75000 - 69000) << "a first-tier set costs Lp69.000";

  ComputerSetScript* set = nullptr;
  ASSERT_TRUE(world->RunUntil(120, [&] {
    set = gm->computers.empty() ? nullptr : gm->computers.front().Get();
    return set && set->IsMade;
  })) << "PC 1 did not register";
  EXPECT_EQ(set->PCNumber(), 1);

  // The operator's desk: walk into its talk point and use it.
  ASSERT_TRUE(WalkTo({-4.6f, 0, 1.7f}));
  ASSERT_TRUE(player->GetPlayerInteractScript()->CurrentTriggerEvent()) << "not at the desk's talk point";
  Press("Interact");
  EXPECT_TRUE(player->IsOnWarnetCamera());
  EXPECT_TRUE(screen->IsScreenOpen());
  EXPECT_FALSE(fpc->enabled()) << "the body stands still while the screen is used";
  auto* open = world->FindByPath("OperatorScreen/Panel/OpenButton");
  ASSERT_NE(open, nullptr);
  open->GetComponent<Button>()->Press();
  EXPECT_TRUE(gm->IsWarnetOpen());

  CustomerNPCScript* customer = Seated(set);
  ASSERT_NE(customer, nullptr);
  EXPECT_FLOAT_EQ(set->totalBonus, 6 * 480) << "six first-tier parts of Lp480 each";
  BillingEntry* entry = EntryOf(set);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->Accept->gameObject()->activeInHierarchy());
  SetDraws().InjectInts({99, 99});  // no children come; the customer stays to pay
  float price = FirstTierDayPrice(set->billingDuration, customer->isSultan);
  float money = gm->Money();
  entry->Accept->Press();
  EXPECT_EQ(set->State(), PCState::InUse);
  ASSERT_TRUE(world->RunUntil(static_cast<int>((set->billingDuration + 5) * 60), [&] { return gm->Money() != money; }));
  EXPECT_FLOAT_EQ(gm->Money(), money + price);
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  EXPECT_FLOAT_EQ(onDisk->Money, gm->Money());
  float earned = gm->Money();

  gm->SaveAll();
  Restart();
  if (HasFatalFailure()) return;
  EXPECT_FLOAT_EQ(gm->Money(), earned);
  ASSERT_TRUE(world->RunUntil(120, [&] {
    set = gm->computers.empty() ? nullptr : gm->computers.front().Get();
    return set && set->IsMade;
  })) << "PC 1 did not come back";
  EXPECT_EQ(gm->computers.size(), 1u);
  EXPECT_EQ(set->PCNumber(), 1);
  Vector3 table = set->transform()->parent()->position();
  EXPECT_NEAR(table.x, TABLE_AT.x, 0.1f);
  EXPECT_NEAR(table.z, TABLE_AT.z, 0.1f);

  // A second customer is served at the restored PC.
  CustomerNPCScript* second = Seated(set);
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(set->totalBonus, 6 * 480);
  SetDraws().InjectInts({99, 99});
  price = FirstTierDayPrice(set->billingDuration, second->isSultan);
  set->AcceptBilling();
  ASSERT_TRUE(world->RunUntil(static_cast<int>((set->billingDuration + 5) * 60), [&] { return gm->Money() != earned; }));
  EXPECT_FLOAT_EQ(gm->Money(), earned + price);
}

// ---------------------------------------------------------------- the same loop from a script

TEST(HandsLoopScriptTest, BuysCarriesPlacesAndServesFromTheScript) {
  TempDataDir dir;
  auto lines = RunGameScript(std::string(NK_TEST_DATA_DIR) + "/scripts/loop_hands.txt");
  SCOPED_TRACE(JoinedLines(lines));
  std::smatch m;
  size_t at = FindLine(lines, 0, "money 75000", m);
  ASSERT_LT(at, lines.size());
  struct Part {
    const char* id;
    const char* name;
    const char* surface;  // what the aim rests on when the ghost is shown
  } parts[] = {{"table-1", "Table", "Building/Floor"},      {"monitor-1", "Monitor", "WarnetItems/Table"},
               {"keyboard-1", "Keyboard", "WarnetItems/Table"}, {"tower-1", "Tower", "WarnetItems/Table"},
               {"mouse-1", "Mouse", "WarnetItems/Table"},     {"chair-1", "Chair", "Building/Floor"}};
  float money = 75000;
  for (const Part& p : parts) {
    SCOPED_TRACE(p.id);
    at = FindLine(lines, at, std::string("bought ") + p.id + " " + p.name + " at [-0-9. ]+ money ([0-9]+)", m);
    ASSERT_LT(at, lines.size()) << "delivered";
    EXPECT_LT(std::stof(m[1].str()), money) << "paid for";
    money = std::stof(m[1].str());
    at = FindLine(lines, at,
                  std::string("player view walking \\| hands ") + p.name + " \\| ghost free \\| aim " + p.surface + " .*",
                  m);
    ASSERT_LT(at, lines.size()) << "carried, with the ghost free on its surface";
    size_t next = FindLine(lines, at, "bought .*|pc 1 .*", m);
    EXPECT_LT(FindLine(lines, at, "player place", m), next);
  }
  EXPECT_FLOAT_EQ(money, 75000 - 69000);
  at = FindLine(lines, at, "pc 1 state=Standby bonus=0 customer=none angry=0", m);
  ASSERT_LT(at, lines.size()) << "the six parts made PC 1";
  at = FindLine(lines, at, "player view operator \\| hands nothing .*", m);
  ASSERT_LT(at, lines.size()) << "the desk's talk point switched to the operator's screen";
  at = FindLine(lines, at, "warnet open", m);
  ASSERT_LT(at, lines.size());
  at = FindLine(lines, at, "pc 1 state=WaitBilling bonus=2880 customer=(ordinary|sultan|smp) angry=0", m);
  ASSERT_LT(at, lines.size()) << "a customer sat down and proposed";
  at = FindLine(lines, at, "entry PC #1 offer \"Paket ([0-9.]+) jam\" Lp([0-9.]+)", m);
  ASSERT_LT(at, lines.size()) << "the operator sees the proposal";
  // Seed 11: an ordinary customer takes the one-hour package of a first-tier set by day.
  EXPECT_EQ(m[1].str(), "1");
  EXPECT_FLOAT_EQ(DottedNumber(m[2].str()), 700);
  at = FindLine(lines, at, "accepted pc 1 state=InUse", m);
  ASSERT_LT(at, lines.size());
  at = FindLine(lines, at, "money ([0-9]+)", m);
  ASSERT_LT(at, lines.size());
  // A child comes to watch and makes him angry, so he pays three quarters: Lp525.
  EXPECT_FLOAT_EQ(std::stof(m[1].str()) - money, 525);
  for (const auto& l : lines) EXPECT_EQ(l.rfind("error:", 0), std::string::npos) << l;
}

}  // namespace
}  // namespace nk::test
