// The shipped café booted headless, with real physics and navigation and a fixed seed, and
// helpers to wait for the people at its PCs.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/customer_reaction_canvas_script.h"
#include "computers/billing_entry.h"
#include "computers/billing_manager.h"
#include "computers/computer_set_script.h"
#include "computers/op_warnet_screen_script.h"
#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/nav/navigation_world.h"
#include "platform/ui/text.h"
#include "support/cafe_world.h"

namespace nk::test {

class CafeTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607));
    ASSERT_TRUE(world->Service<NavigationWorld>().isBuilt());
    gm->dayNightManager->SetIsNight(false);
    gm->dayNightManager->realLifeSecondsTo1InGameMinute = 0;  // the clock stands still
    screen = world->FindObjectOfType<OPWarnetScreenScript>();
    ASSERT_NE(screen, nullptr);
    billing = BillingManager::Instance();
    ASSERT_NE(billing, nullptr);
  }

  // Waits for the set's customer to sit and propose (a walk in from the street).
  CustomerNPCScript* Seated(ComputerSetScript* set, float seconds = 60) {
    bool ok = world->RunUntil(static_cast<int>(seconds * 60), [&] { return set->State() == PCState::WaitBilling; });
    EXPECT_TRUE(ok) << "no customer sat down at PC " << set->PCNumber();
    return ok ? set->customer.Get() : nullptr;
  }
  // The customer's bubble shows the price paid and the save file already holds the money;
  // call it through ASSERT_NO_FATAL_FAILURE.
  void ExpectPaidShownAndSaved(CustomerNPCScript* customer, float price) {
    auto* reaction = customer->reactionCanvas.Get();
    ASSERT_NE(reaction, nullptr);
    EXPECT_TRUE(reaction->gameObject()->activeSelf());
    EXPECT_EQ(reaction->bayarText->text, "Lp" + CustomerReactionCanvasScript::ConvertNumber(price));
    auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
    ASSERT_TRUE(onDisk);
    EXPECT_FLOAT_EQ(onDisk->Money, gm->Money());
  }
  BillingEntry* EntryOf(ComputerSetScript* set) { return billing->EntryAt(set->PCNumber() - 1); }
  // What a package of a first-tier set (six parts of Lp480: bonus 2880) costs by day in the test
  // café, worked out by hand from its packages: an hour Lp700, two Lp1.290, three Lp1.770, and
  // twice that from a rich customer.
  static float FirstTierDayPrice(float duration, bool sultan) {
    EXPECT_TRUE(duration == 60 || duration == 120 || duration == 180) << duration;
    const float plain = duration == 60 ? 700 : duration == 120 ? 1290 : 1770;
    const float rich = duration == 60 ? 1400 : duration == 120 ? 2580 : 3540;
    return sultan ? rich : plain;
  }
  RandomStream& SetDraws() { return Random::Stream("computers"); }
  // Runs until `what` is destroyed (it reached the street) or the time is up.
  bool Gone(const Ref<GameObject>& what, float seconds = 60) {
    return world->RunUntil(static_cast<int>(seconds * 60), [&] { return !what; });
  }

  OPWarnetScreenScript* screen = nullptr;
  BillingManager* billing = nullptr;
};

}  // namespace nk::test
