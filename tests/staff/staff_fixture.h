// The players' café booted with its staff: the guard, the electrician, the mother, the
// technician, their quest givers and the salary and internet windows.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "characters/emak_script.h"
#include "characters/internet_npc_script.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "quests/npc_quest_script.h"
#include "quests/quest_manager.h"
#include "staff/gaji_manager.h"
#include "staff/internet_manager.h"
#include "support/cafe_world.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {

// Boots the Warnet scene and gives the tests built on it one set of pointers to managers and
// characters, with short calls to talk, read quest states and wait. Boot fills the pointers, so it
// comes before the other calls, and again after the world is replaced. Talk uses the giver's own
// trigger, and State turns a quest record into one word to compare.
class StaffTest : public CafeWorldTest {
 protected:
  void Boot(uint64_t seed = 1) {
    BootOptions o;
    o.scene = "Warnet";
    // A fatal failure leaves just the function it happens in, so this call and the tests' calls to
    // Boot are wrapped to stop there too.
    ASSERT_NO_FATAL_FAILURE(BootCafe(seed, o));
    quests = QuestManager::Instance();
    gaji = GajiManager::Instance();
    net = InternetManager::Instance();
    guard = gm->satpamScript.Get();
    electrician = gm->tukangListrikScript.Get();
    mother = gm->emakScript.Get();
    ASSERT_TRUE(quests && gaji && net && guard && electrician && mother);
    auto techs = world->FindObjectsOfType<InternetNPCScript>();
    // With two technicians, front() would pick one by chance of order.
    ASSERT_EQ(techs.size(), 1u);
    tech = techs.front();
  }
  NPCQuestScript* Giver(QuestNPCType type) { return NPCQuestScript::Of(*world, type); }
  // Talking to a giver as the player does: the talk point's interaction.
  void Talk(QuestNPCType type) {
    NPCQuestScript* giver = Giver(type);
    ASSERT_NE(giver, nullptr);
    ASSERT_TRUE(giver->interactionTrigger && giver->interactionTrigger->activeInHierarchy());
    auto* point = giver->interactionTrigger->GetComponent<OnTriggerEnterNPCQuest>();
    ASSERT_NE(point, nullptr);
    point->Execute();
  }
  std::string State(const std::string& id) {
    auto r = quests->GetQuestData(id);
    if (!r) return "missing";
    // Claimed is asked before the count, so a handed-in quest reads "claimed" whatever its
    // progress; 0 unclaimed reads "running" unless the goal is met.
    if (r->isClaimed) return "claimed";
    if (r->CurrentProgress < 0) return "not-started";
    return quests->IsQuestComplete(id) ? "complete" : "running";
  }
  // Runs until pred() holds, at most `seconds`.
  bool RunFor(float seconds, const std::function<bool()>& pred) {
    // 60 frames to a second: 20 seconds are at most 1200 frames.
    return world->RunUntil(static_cast<int>(seconds * 60), pred);
  }
  int Plays(const std::string& clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  UIUtilityManager* Ui() { return UIUtilityManager::Instance(); }
  std::string PopUp() { return Ui()->_popUpText->text; }
  bool PopUpRunning() { return Ui()->_ltPopUpText != -1; }
  // Null counts as not shown, so a missing object passes an EXPECT_FALSE.
  static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

  QuestManager* quests = nullptr;
  GajiManager* gaji = nullptr;
  InternetManager* net = nullptr;
  SatpamScript* guard = nullptr;
  NPCListrikScript* electrician = nullptr;
  EmakScript* mother = nullptr;
  InternetNPCScript* tech = nullptr;
};

}  // namespace nk::test
