// The story in the players' café: the four chapters through their own reports (the pay point,
// the bowl, the cans on the quest walls, the rubbish), their cutscenes in both languages, a
// skip at any moment running the end steps, the people placed by the chapter across a
// restart, and the pay point's price.
#include <string>
#include <vector>

#include "persistence/save_load_data_manager.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "player/pickables_script.h"
#include "shop/paint_rack_script.h"
#include "staff/staff_fixture.h"
#include "story/story_manager.h"

#include "ui/first_steps_hint.h"
#include "ui/interaction_prompt.h"

namespace nk::test {
namespace {

class StoryTest : public StaffTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootStory()); }
  void BootStory(uint64_t seed = 3) {
    ASSERT_NO_FATAL_FAILURE(Boot(seed));
    SaveLoadDataManager::Instance()->SetLanguage(Language::English, false);
    story = StoryManager::Instance();
    ASSERT_NE(story, nullptr);
    mayor = story->mayor.Get();
    officer = story->polisi.Get();
    pay = story->mayorPayTrigger.Get();
    ASSERT_TRUE(mayor && officer && pay);
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
  }
  // A new run of the game over the same save.
  void Restart() {
    gm->SaveAll();
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
    ASSERT_NO_FATAL_FAILURE(BootStory(4));
  }
  bool MayorTalk() { return Shown(story->mayorQuestInteractionTrigger->gameObject()); }
  bool OfficerTalk() { return Shown(story->polisiQuestInteractionTrigger->gameObject()); }
  bool PayShown() { return Shown(pay->gameObject()); }
  bool DoorClosed() { return Shown(story->pintuGedungSebelah.Get()); }
  // Talking to the story's person whose talk point is out, as the player does.
  void TalkStory(bool toOfficer) {
    OnTriggerEnterNPCQuest* point = toOfficer ? story->polisiQuestInteractionTrigger.Get() : story->mayorQuestInteractionTrigger.Get();
    ASSERT_TRUE(point && Shown(point->gameObject())) << (toOfficer ? "the officer's" : "the mayor's") << " talk point is not out";
    point->Execute();
  }
  static float Dist(const Transform* a, const Transform* b) {
    return math::HorizontalDistance(a->position(), b->position());
  }
  bool At(const Component* who, const char* node) {
    return math::HorizontalDistance(who->transform()->position(), world->FindByPath(node)->transform()->position()) < 0.1f;
  }
  bool PlayerAt(const char* node) {
    return math::HorizontalDistance(Feet(), world->FindByPath(node)->transform()->position()) < 0.1f;
  }
  bool PlayerCanMove() { return fpc->MoveSpeed > 0; }
  std::string Said(const NPCMayorScript* who) { return who->dialogueText->text; }
  bool RunUntilCutsceneDone(float seconds = 30) { return RunFor(seconds, [&] { return !story->IsPlaying(); }); }
  bool RunUntilSpeaking() {
    return RunFor(3, [&] { return story->CurrentPhase() == StoryManager::Phase::Speaking; });
  }
  // Throws the item into the character: dropped onto him at chest height.
  void ThrowAt(GameObject* item, Component* who) {
    item->transform()->SetPosition(who->transform()->position() + Vector3{0, 1.1f, -0.5f});
    if (auto* body = item->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0, 0, 4});
    Frames(20);
  }
  // Buys a can at the paint corner, takes it up through the hands at `feet` and throws it at
  // `target`; waits for it to burst.
  void ThrowCan(const Vector3& feet, const Vector3& target) {
    PaintRackScript* rack = nullptr;
    for (PaintRackScript* r : world->FindObjectsOfType<PaintRackScript>())
      if (!r->_isRandom && r->data && r->data->ItemID() == "paint-mint") rack = r;
    ASSERT_NE(rack, nullptr);
    ASSERT_TRUE(rack->BuyPaint());
    Frames(30);
    Ref<GameObject> can = rack->LastDelivered();
    ASSERT_TRUE(can);
    Vector3 c = CentreOf(can.Get());
    fpc->transform()->SetPosition({c.x + 1.2f, 0, c.z});
    Frames(2);
    AimAt(c);
    Frames(1);
    Press("Interact");
    Seconds(0.6f);
    ASSERT_EQ(player->heldObj.Get(), can.Get()) << "the hands did not take the can";
    fpc->transform()->SetPosition(feet);
    Frames(2);
    AimAt(target);
    Frames(2);
    Press("Throw");
    ASSERT_TRUE(world->RunUntil(240, [&] { return !can; })) << "the can never burst";
  }
  int Progress(const std::string& id) { return quests->GetQuestData(id)->CurrentProgress; }

  StoryManager* story = nullptr;
  NPCMayorScript* mayor = nullptr;
  NPCMayorScript* officer = nullptr;
  OnTriggerPayMoney* pay = nullptr;
};

// From a new game to the fourth chapter's hand-in, each chapter done by its own report; the
// console never sets a chapter.
TEST_F(StoryTest, TheWholeStoryThroughRealPlay) {
  EXPECT_EQ(story->ChapterReached(), "Chapter1-1");
  EXPECT_TRUE(At(mayor, "StorySpots/Mayor1"));
  EXPECT_TRUE(MayorTalk());
  EXPECT_FALSE(PayShown());
  EXPECT_FALSE(OfficerTalk());
  gm->SetMoney(20000000);

  // Chapter 1: the pay point comes out once the lines' time has passed since the talk.
  ASSERT_NO_FATAL_FAILURE(TalkStory(false));
  const float lines = StoryManager::GetCutsceneStuff(story->startingQuestCutscenes, "Chapter1-1")->TotalDuration();
  ASSERT_GT(lines, 1.0f);
  EXPECT_FALSE(MayorTalk());
  Seconds(lines - 0.3f);
  EXPECT_TRUE(story->IsPlaying());
  EXPECT_FALSE(PayShown());
  Seconds(0.5f);
  EXPECT_TRUE(PayShown());
  ASSERT_TRUE(RunUntilCutsceneDone());
  EXPECT_TRUE(PlayerCanMove());
  const float price = pay->_money;
  EXPECT_FLOAT_EQ(price, pay->moneyCost + 20000000 * pay->moneyCostPercent / 100);
  pay->Execute();
  EXPECT_FLOAT_EQ(gm->Money(), 20000000 - price);
  EXPECT_EQ(State("Chapter1-1"), "complete");
  EXPECT_FALSE(PayShown());
  EXPECT_TRUE(MayorTalk());

  // Its hand-in: the closing talk, then the walk to his second spot saying thanks.
  ASSERT_NO_FATAL_FAILURE(TalkStory(false));
  ASSERT_TRUE(RunUntilCutsceneDone());
  EXPECT_EQ(State("Chapter1-1"), "claimed");
  EXPECT_EQ(Said(mayor), "Thank you");
  EXPECT_TRUE(Shown(mayor->dialogueCanvas.Get()));
  ASSERT_TRUE(RunFor(60, [&] { return At(mayor, "StorySpots/Mayor2") && MayorTalk(); })) << "he never got to his second spot";

  // Chapter 2: the bowl thrown to him.
  ASSERT_NO_FATAL_FAILURE(TalkStory(false));
  ASSERT_TRUE(RunUntilCutsceneDone());
  Ref<GameObject> bowl(world->FindByPath("Deliveries/Bowl"));
  ASSERT_TRUE(bowl);
  ThrowAt(bowl.Get(), officer);
  EXPECT_EQ(Progress("Chapter1-2"), 0) << "the officer has no part in the bowl";
  ThrowAt(bowl.Get(), mayor);
  EXPECT_EQ(State("Chapter1-2"), "complete");
  EXPECT_FALSE(bowl);
  ASSERT_NO_FATAL_FAILURE(TalkStory(false));
  ASSERT_TRUE(RunUntilCutsceneDone());
  ASSERT_TRUE(RunFor(90, [&] { return At(mayor, "StorySpots/Mayor3") && MayorTalk(); })) << "he never got to his third spot";

  // Chapter 3: taking it opens the door; the fourth wall hands it in by itself.
  ASSERT_TRUE(DoorClosed());
  ASSERT_NO_FATAL_FAILURE(TalkStory(false));
  EXPECT_FALSE(DoorClosed());
  ASSERT_TRUE(RunUntilCutsceneDone());
  gm->SetMoney(20000000);
  struct Wall {
    Vector3 feet, target;
  };
  const Wall walls[] = {{{-18.0f, 0, 7.5f}, {-18.0f, 1.4f, 9.97f}},
                        {{-13.0f, 0, 7.5f}, {-13.0f, 1.4f, 9.97f}},
                        {{-18.5f, 0, 5.0f}, {-20.97f, 1.4f, 5.0f}},
                        {{-12.5f, 0, 5.0f}, {-10.03f, 1.4f, 5.0f}}};
  for (const Wall& w : walls) ASSERT_NO_FATAL_FAILURE(ThrowCan(w.feet, w.target));
  EXPECT_EQ(State("Chapter1-3"), "claimed") << "the last wall hands it in at once";
  EXPECT_TRUE(story->IsPlaying());
  ASSERT_TRUE(RunUntilCutsceneDone());
  EXPECT_FALSE(Shown(mayor->gameObject()));
  EXPECT_TRUE(OfficerTalk());
  EXPECT_TRUE(DoorClosed());
  EXPECT_EQ(officer->questScript->_currentQuest, "Chapter1-4");

  // Chapter 4: the officer's; the rubbish thrown into the trash area.
  ASSERT_NO_FATAL_FAILURE(TalkStory(true));
  ASSERT_TRUE(RunUntilCutsceneDone());
  GameObject* trash = story->trashToClean.Get();
  ASSERT_TRUE(Shown(trash));
  const Vector3 bin = world->FindByPath("TrashBin/Area")->transform()->position();
  std::vector<Ref<GameObject>> pieces;
  for (Transform* t : trash->transform()->children()) pieces.emplace_back(t->gameObject());
  ASSERT_GE(pieces.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    pieces[i]->transform()->SetPosition(bin + Vector3{0, 0.3f, 0});
    if (auto* body = pieces[i]->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0, -1, 0});
    Seconds(gm->trashPartsDuration + 1);
    EXPECT_FALSE(pieces[i]) << "piece " << i << " was not taken away";
  }
  EXPECT_EQ(State("Chapter1-4"), "complete");
  ASSERT_NO_FATAL_FAILURE(TalkStory(true));
  ASSERT_TRUE(RunUntilCutsceneDone());
  EXPECT_EQ(State("Chapter1-4"), "claimed");
  EXPECT_EQ(story->ChapterReached(), "done");
  EXPECT_FALSE(OfficerTalk());
  EXPECT_FALSE(Shown(officer->questScript->canvas->gameObject()));
}

// A cutscene's lines in both languages, paged by a key and by the pad's A.
TEST_F(StoryTest, CutsceneLinesInBothLanguagesAndAtThePlayersPace) {
  struct Case {
    Language lang;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{Language::English, "Good day! I am the mayor of this neighbourhood.",
                         "A new internet café on my street... splendid, splendid."},
                        {Language::Indonesia, "Selamat siang! Saya wali kota di lingkungan ini.",
                         "Warnet baru di jalan saya... bagus, bagus sekali."}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    if (!first) {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    first = false;
    SaveLoadDataManager::Instance()->SetLanguage(c.lang, false);
    ASSERT_NO_FATAL_FAILURE(TalkStory(false));
    ASSERT_TRUE(RunUntilSpeaking());
    EXPECT_EQ(Said(mayor), c.first);
    EXPECT_TRUE(Shown(mayor->dialogueCanvas.Get()));
    EXPECT_TRUE(PlayerAt("StorySpots/Cutscene1/Player"));
    EXPECT_FALSE(PlayerCanMove());
    // The walking view's words give way to the lines.
    GameObject* hud = world->FindByPath("Hud");
    ASSERT_NE(hud, nullptr);
    Frames(2);
    EXPECT_FALSE(hud->GetComponent<InteractionPrompt>()->panel->activeInHierarchy()) << "a control prompt over a cutscene";
    EXPECT_FALSE(hud->GetComponent<FirstStepsHint>()->panel->activeInHierarchy()) << "the first game's hint over a cutscene";
    Press("Interact");
    EXPECT_EQ(Said(mayor), c.second);
    world->Service<InputSystem>().InjectGamepadButtonDown(GamepadButton::A);
    Frames(2);
    EXPECT_EQ(story->LineIndex(), 2);
    quests->GetQuestData("Chapter1-1")->CurrentProgress = -1;  // the next case starts afresh
    gm->SaveAll();
  }
}

// Where a scene allows it, a skip at any moment of the closing talk of the first chapter runs
// its end steps at once:
// the player free at his spot, the mayor off to his second spot, the chapter handed in; the
// skipping key pauses nothing.
TEST_F(StoryTest, ASkipAtAnyMomentRunsTheEndSteps) {
  struct Case {
    const char* when;
    float after;
    bool pad;
  };
  const Case cases[] = {{"during the opening fade", 0.2f, false}, {"during the lines", 3.0f, true}, {"during the closing fade", -1, false}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    if (!first) {
      ASSERT_NO_FATAL_FAILURE(Restart());
    }
    first = false;
    quests->GetQuestData("Chapter1-1")->CurrentProgress = 1;  // paid, to be handed in
    quests->GetQuestData("Chapter1-1")->isClaimed = false;
    quests->GetQuestData("Chapter1-2")->CurrentProgress = -1;
    Giver(QuestNPCType::Story)->Start();
    ASSERT_TRUE(MayorTalk());
    ASSERT_NO_FATAL_FAILURE(TalkStory(false));
    if (c.after >= 0) Seconds(c.after);
    else ASSERT_TRUE(RunFor(30, [&] { return story->CurrentPhase() == StoryManager::Phase::FadingOut; }));
    ASSERT_TRUE(story->IsPlaying());
    // The café's own story is told whole: the keys skip nothing until the scene allows it.
    ASSERT_FALSE(story->canSkip);
    auto skipKey = [&] {
      if (c.pad) {
        world->Service<InputSystem>().InjectGamepadButtonDown(GamepadButton::B);
        Frames(2);
        world->Service<InputSystem>().InjectGamepadButtonUp(GamepadButton::B);
        Frames(1);
      } else {
        Press("Pause");
      }
    };
    skipKey();
    EXPECT_TRUE(story->IsPlaying()) << "skipped though the scene does not allow it";
    EXPECT_FALSE(gm->IsPaused());
    story->canSkip = true;
    skipKey();
    EXPECT_FALSE(story->IsPlaying());
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_TRUE(PlayerAt("StorySpots/Cutscene1/Player"));
    EXPECT_EQ(State("Chapter1-1"), "claimed");
    EXPECT_EQ(mayor->State(), SatpamState::WalkBack);
    EXPECT_EQ(Said(mayor), "Thank you");
    Seconds(2);  // the fade under way ends and changes nothing more
    EXPECT_TRUE(PlayerCanMove());
    ASSERT_TRUE(RunFor(60, [&] { return At(mayor, "StorySpots/Mayor2") && MayorTalk(); }));
    Press("Pause");
    EXPECT_TRUE(gm->IsPaused()) << "out of a cutscene the key pauses again";
    gm->PauseGame(false);
  }
}

// The chapter reached places the people across a restart.
TEST_F(StoryTest, ARestartPlacesThePeopleByTheChapterReached) {
  struct Case {
    const char* what;
    int claimed;        // chapters handed in
    bool started;       // the next one taken
    const char* mayorAt;  // null: absent
    bool mayorTalk, payShown, officerTalk, doorClosed;
    const char* officerAt;
  };
  const Case cases[] = {
      {"a new game", 0, false, "StorySpots/Mayor1", true, false, false, true, "StorySpots/Polisi1"},
      {"paying the mayor", 0, true, "StorySpots/Mayor1", false, true, false, true, "StorySpots/Polisi1"},
      {"painting the walls", 2, true, "StorySpots/Mayor3", true, false, false, false, "StorySpots/Polisi3"},
      {"the officer's chapter", 3, false, nullptr, false, false, true, true, "StorySpots/Polisi4"},
      {"the chain finished", 4, false, nullptr, false, false, false, true, "StorySpots/Polisi4"},
  };
  const char* ids[] = {"Chapter1-1", "Chapter1-2", "Chapter1-3", "Chapter1-4"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) {
      auto r = quests->GetQuestData(ids[i]);
      r->isClaimed = i < c.claimed;
      r->CurrentProgress = i < c.claimed ? static_cast<int>(quests->GetMaxProgress(*r)) : (i == c.claimed && c.started ? 0 : -1);
    }
    ASSERT_NO_FATAL_FAILURE(Restart());
    if (c.mayorAt) EXPECT_TRUE(At(mayor, c.mayorAt));
    else EXPECT_FALSE(Shown(mayor->gameObject()));
    EXPECT_EQ(MayorTalk(), c.mayorTalk);
    EXPECT_EQ(PayShown(), c.payShown);
    EXPECT_TRUE(At(officer, c.officerAt));
    EXPECT_EQ(OfficerTalk(), c.officerTalk);
    EXPECT_EQ(DoorClosed(), c.doorClosed);
    EXPECT_FALSE(Shown(mayor->dialogueCanvas.Get()));
  }
}

// The price is fixed plus a share of the money when shown; it is charged once, then the point
// hides; short by one Lp nothing happens.
TEST_F(StoryTest, ThePayPointChargesItsPriceOnceAndOnlyWhenCovered) {
  quests->StartQuest("Chapter1-1");
  pay->moneyCost = 1000000;
  pay->alsoUsePercentage = true;
  pay->moneyCostPercent = 10;
  struct Case {
    float money;
    bool paid;
  };
  const Case cases[] = {{2999999, false}, {3000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    pay->gameObject()->SetActive(false);
    gm->SetMoney(20000000);
    pay->gameObject()->SetActive(true);  // shown: the price is 1,000,000 + 10 % of 20,000,000
    EXPECT_FLOAT_EQ(pay->_money, 3000000);
    EXPECT_EQ(pay->_payText->text, "Lp3.000.000");
    gm->SetMoney(c.money);
    pay->Execute();
    EXPECT_FLOAT_EQ(gm->Money(), c.paid ? 0 : c.money);
    EXPECT_EQ(PayShown(), !c.paid);
    EXPECT_EQ(Progress("Chapter1-1"), c.paid ? 1 : 0);
    EXPECT_EQ(world->FindByPath("MayorPayPoint/Sign/Paid")->activeSelf(), c.paid);
  }
  gm->SetMoney(5000000);
  pay->Execute();  // hidden now: a press that still reaches it charges nothing more
  EXPECT_FLOAT_EQ(gm->Money(), 5000000);
  EXPECT_EQ(Progress("Chapter1-1"), 1);
}

}  // namespace
}  // namespace nk::test
