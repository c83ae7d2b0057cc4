// The build menu in the café and in the builder scene: choosing an item makes its ghost at once,
// placing buys it at the shop's price (and is refused, with the shop's word, when the money is
// short), collapsing after a choice gives the camera back, and the remover and the placer's
// ghost exclude each other.
#include <algorithm>

#include "building/builder_object_ui.h"
#include "building/builder_ui.h"
#include "building/object_placer.h"
#include "building/object_remover.h"
#include "building/object_selector.h"
#include "building/player_controller.h"
#include "core/shop_item_pc.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class BuildMenuTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(11));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    selector = player->GetComponent<ObjectSelector>();
    remover = player->GetComponent<ObjectRemover>();
    ASSERT_TRUE(selector && remover && selector->builderUI);
    ui = selector->builderUI.Get();
  }
  int IndexOf(const char* id) {
    for (int i = 0; i < selector->ItemCount(); ++i)
      if (selector->ItemAt(i)->id() == id) return i;
    return -1;
  }
  // Clicks the item's button, as the pointer or the pad's A does.
  void Click(const char* id) {
    int i = IndexOf(id);
    ASSERT_GE(i, 0) << id;
    ui->Buttons()[static_cast<size_t>(i)]->btn->Press();
    Frames(2);
  }
  size_t Items() const { return gm->WarnetItemParent->children().size(); }
  int Played(const std::string& clip) {
    const auto& log = world->Service<AudioSystem>().log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
  }
  // Stands in the room looking at the floor a couple of metres ahead.
  void FaceTheFloor() {
    fpc->transform()->SetPosition({0, 0, 3});
    fpc->SetLookAngles(40, 0);
    Frames(3);
  }

  ObjectSelector* selector = nullptr;
  ObjectRemover* remover = nullptr;
  BuilderUI* ui = nullptr;
};

// Opening the menu shows the first item's ghost; a click on another gives its ghost at once and,
// collapsing the menu, lets the camera turn again; placing buys the item at its shop price.
TEST_F(BuildMenuTest, AChosenItemIsPlacedAndBoughtAtItsShopPrice) {
  FaceTheFloor();
  Press("BuildMenu");
  ASSERT_TRUE(selector->isOpen);
  EXPECT_FALSE(ui->isCollapsed());
  InputSystem& in = world->Service<InputSystem>();
  EXPECT_TRUE(in.modal()) << "an expanded menu takes the game's input";
  EXPECT_EQ(placer->objectToPlace->id(), selector->ItemAt(0)->id());
  EXPECT_NE(placer->GhostObject(), nullptr);

  int picked = -1;
  selector->OnItemSelect.Add([&](int i) { picked = i; });
  Click("dekor-side-table");
  EXPECT_EQ(picked, IndexOf("dekor-side-table"));
  EXPECT_EQ(placer->objectToPlace->id(), "dekor-side-table");
  EXPECT_TRUE(ui->isCollapsed());
  EXPECT_EQ(ui->CollapseMenuButtonText->text, ">>");
  EXPECT_FALSE(in.modal()) << "a collapsed menu gives the walking view back";

  ShopItemPC* sold = ObjectSelector::ShopItemFor(*placer->objectToPlace);
  ASSERT_NE(sold, nullptr);
  gm->SetMoney(sold->Price() + 100);
  const size_t before = Items();
  ASSERT_TRUE(world->RunUntil(60, [&] { return placer->isOnSurface && !placer->isGhostColliding; }));
  Press("Place");
  ASSERT_EQ(Items(), before + 1);
  GameObject* made = gm->WarnetItemParent->children().back()->gameObject();
  EXPECT_EQ(made->name(), "DekorSideTable");
  EXPECT_FLOAT_EQ(gm->Money(), 100);
  EXPECT_TRUE(selector->isOpen) << "the menu goes on placing";
  EXPECT_FALSE(player->readyToHit == false) << "the press placed and did not punch";
}

// With less money than the price the shop refuses: "duck", nothing placed, no money taken, and
// the ghost stays for another try.
TEST_F(BuildMenuTest, PlacingWithoutTheMoneyIsRefusedWithTheShopsWord) {
  FaceTheFloor();
  selector->Toggle(true);
  Click("dekor-arcade");
  gm->SetMoney(50);
  const size_t before = Items();
  const int ducks = Played("duck");
  ASSERT_TRUE(world->RunUntil(60, [&] { return placer->isOnSurface && !placer->isGhostColliding; }));
  placer->PlaceGhostObject();
  Frames(2);
  EXPECT_EQ(Items(), before);
  EXPECT_FLOAT_EQ(gm->Money(), 50);
  EXPECT_EQ(Played("duck"), ducks + 1);
  EXPECT_NE(placer->GhostObject(), nullptr);
}

// The menu and removal mode exclude each other: removal mode closes the menu and its ghost, and
// a new ghost switches removal mode off. Holding something keeps the menu shut.
TEST_F(BuildMenuTest, RemovalModeAndTheMenusGhostExcludeEachOther) {
  FaceTheFloor();
  selector->Toggle(true);
  ASSERT_NE(placer->GhostObject(), nullptr);
  Press("RemoveMode");
  EXPECT_TRUE(remover->isEnabled);
  EXPECT_FALSE(selector->isOpen);
  Frames(1);
  EXPECT_EQ(placer->GhostObject(), nullptr);
  Press("BuildMenu");
  EXPECT_TRUE(selector->isOpen);
  EXPECT_FALSE(remover->isEnabled) << "the new ghost ends removal mode";
  Press("BuildMenu");
  EXPECT_FALSE(selector->isOpen);

  GameObject* cactus = Spawn("dekor-cactus", {0, 0, 4.4f});
  Frames(20);
  AimAt(CentreOf(cactus));
  Press("Interact");
  Seconds(0.5f);
  ASSERT_EQ(player->heldObj.Get(), cactus);
  Press("BuildMenu");
  EXPECT_FALSE(selector->isOpen) << "the hands are full";
}

// The builder scene's walker: an expanded menu stops the camera, a collapsed one frees it; a
// pitch beyond the limit by more than a degree resets the camera to level.
TEST_F(BuildMenuTest, TheBuilderWalkersCameraFollowsTheMenuAndItsPitchLimit) {
  world.reset();
  Layers::Reset();
  world = std::make_unique<World>();
  BootOptions options;
  options.scene = "Builder";
  world->SetSeed(3);
  ASSERT_TRUE(BootGame(*world, options));
  Frames(2);
  auto walkers = world->FindObjectsOfType<PlayerController>();
  ASSERT_EQ(walkers.size(), 1u);
  PlayerController* walker = walkers[0];
  ObjectSelector* s = walker->selector.Get();
  ASSERT_NE(s, nullptr);
  s->Toggle(true);
  EXPECT_TRUE(walker->stopCamRotation);
  s->builderUI->CollapseMenu();
  EXPECT_FALSE(walker->stopCamRotation);

  walker->camNode->SetLocalRotation(math::Euler(walker->camAngle + 5, 0, 0));
  world->Service<InputSystem>().InjectAxis("Mouse Y", 0.1f, 0);
  Frames(1);
  EXPECT_NEAR(walker->CameraPitch(), 0, 0.01f);
  walker->camNode->SetLocalRotation(math::Euler(walker->camAngle + 0.5f, 0, 0));
  Frames(1);
  EXPECT_NEAR(walker->CameraPitch(), walker->camAngle, 0.01f) << "within a degree it is held at the limit";
}

}  // namespace
}  // namespace nk::test
