// The street outside the players' café: its pedestrians, the basketball game, the wishing well
// and the three celebrity visitors, with the café booted as the game boots it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/celebrity_visitor.h"
#include "activities/on_trigger_event_kelvaro.h"
#include "core/data_manager.h"
#include "shop/poster_controller.h"
#include "activities/on_trigger_event_zumbri.h"
#include "activities/on_trigger_npc_basket.h"
#include "activities/on_trigger_npc_boskin.h"
#include "activities/wishing_well_scene_instance.h"
#include "ads/ads_handler.h"
#include "ads/external_manager.h"
#include "characters/pedestrian.h"
#include "characters/pedestrian_system_manager.h"
#include "characters/waypoint.h"
#include "core/day_night_manager.h"
#include "core/mobile_balancing_manager.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "support/cafe_world.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {
namespace {

class StreetTest : public CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Boot()); }

  void Boot() {
    ASSERT_NO_FATAL_FAILURE(BootCafe(20260101, BootOptions{.scene = "Warnet"}));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    clock = DayNightManager::SceneClock();
    ASSERT_NE(clock, nullptr);
    // The messages are read in English.
    SaveLoadDataManager::Instance()->SetLanguage(Language::English, false);
  }
  // Saves everything as leaving the game does and boots the café again from that save.
  void Restart() {
    gm->SaveAll();
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
    gm = nullptr;
    ASSERT_NO_FATAL_FAILURE(Boot());
  }

  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  // The pop-up now showing, after letting the last one run out first when `fresh`.
  std::string PopUp() {
    Text* t = UIUtilityManager::Instance()->_popUpText.Get();
    return t ? t->text : "";
  }
  void ClearPopUp() {
    world->RunUntil(60 * 6, [] { return UIUtilityManager::Instance()->_ltPopUpText == -1; });
  }
  void SetNight(bool night) {
    clock->timeOfDay = night ? 21.0f : 12.0f;
    Frames(2);
    ASSERT_EQ(clock->IsNight(), night);
  }
  // The build item ids of the café's placed objects, with their counts.
  std::map<std::string, int> PlacedIds() const {
    std::map<std::string, int> out;
    for (Transform* t : gm->WarnetItemParent->children()) {
      auto* p = t->gameObject()->GetComponent<PickablesScript>();
      if (p && p->itemToPlace) ++out[p->itemToPlace->id()];
      else ++out["(no item) " + t->gameObject()->name()];
    }
    return out;
  }

  DayNightManager* clock = nullptr;
};

// ---------------------------------------------------------------- pedestrians

// The café's front wall is at z -0.1; the rooms and the extension lie behind it.
bool InsideTheCafe(const Vector3& p) { return p.z > -0.2f && p.z < 18.3f && p.x > -8.3f && p.x < 8.3f; }

// By day and by night the street fills up to the balancing limit and no further, every walker
// counted; nobody walks into the café; the day-only students never come out at night.
TEST_F(StreetTest, PedestriansWalkTheStreetByDayAndNightUnderTheLimit) {
  auto* system = world->FindObjectOfType<PedestrianSystemManager>();
  auto* balance = world->FindObjectOfType<MobileBalancingManager>();
  ASSERT_NE(system, nullptr);
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(system->maxSpawnLimit, balance->mobileMaxSpawnLimit) << "the balancing hands its limit on";
  ASSERT_FALSE(system->pedestrianSiangOnly.empty());
  const std::string dayOnly = system->pedestrianSiangOnly.front()->name();

  for (bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    SetNight(night);
    // Only those who come out now count.
    for (Pedestrian* p : world->FindObjectsOfType<Pedestrian>()) p->DestroyPedestrian(system);
    int most = 0, students = 0;
    std::vector<Vector3> last;
    for (int second = 0; second < 150; ++second) {
      Frames(60);
      std::vector<Pedestrian*> walking = world->FindObjectsOfType<Pedestrian>();
      most = std::max(most, static_cast<int>(walking.size()));
      ASSERT_LE(static_cast<int>(walking.size()), system->maxSpawnLimit);
      EXPECT_EQ(system->curPedestiansSpawned, static_cast<int>(walking.size())) << "second " << second;
      for (Pedestrian* p : walking) {
        Vector3 at = p->transform()->position();
        ASSERT_FALSE(InsideTheCafe(at)) << p->gameObject()->name() << " at " << at.x << " " << at.z;
        if (p->gameObject()->name().rfind(dayOnly, 0) == 0) ++students;
      }
    }
    EXPECT_EQ(most, system->maxSpawnLimit) << "the street fills up to its limit";
    if (night) EXPECT_EQ(students, 0) << "a day-only walker came out at night";
    else EXPECT_GT(students, 0) << "the day's own walkers never came";
  }

  // At the limit a waypoint creates nobody.
  ASSERT_TRUE(world->RunUntil(60 * 30, [&] { return system->curPedestiansSpawned == system->maxSpawnLimit; }));
  auto* spawnPoint = system->spawnPointWaypoints.front()->GetComponent<Waypoint>();
  spawnPoint->Instatiate_Pedestrian();
  Frames(1);
  EXPECT_EQ(static_cast<int>(world->FindObjectsOfType<Pedestrian>().size()), system->maxSpawnLimit);
}

// A whole in-game day and night of passers-by: none ever steps into the café, and the count
// stays within the limit throughout.
TEST_F(StreetTest, NobodyWalksIntoTheCafeInAWholeDay) {
  auto* system = world->FindObjectOfType<PedestrianSystemManager>();
  ASSERT_NE(system, nullptr);
  const int seconds = static_cast<int>(24 * 60 * clock->realLifeSecondsTo1InGameMinute);
  ASSERT_GT(seconds, 0);
  int nights = 0, made = 0;
  for (int second = 0; second < seconds; ++second) {
    Frames(60);
    nights += clock->IsNight();
    std::vector<Pedestrian*> walking = world->FindObjectsOfType<Pedestrian>();
    ASSERT_LE(static_cast<int>(walking.size()), system->maxSpawnLimit);
    made = std::max(made, static_cast<int>(walking.size()));
    for (Pedestrian* p : walking) {
      Vector3 at = p->transform()->position();
      ASSERT_FALSE(InsideTheCafe(at)) << p->gameObject()->name() << " at " << at.x << " " << at.z << " after "
                                      << second << " s";
    }
  }
  EXPECT_GT(nights, 0) << "the day had no night";
  EXPECT_EQ(made, system->maxSpawnLimit);
}

// The player walking along the pavement straight into a pedestrian coming the other way walks
// on through: nobody is shoved aside or held up.
TEST_F(StreetTest, APedestrianPushesNobody) {
  auto* system = world->FindObjectOfType<PedestrianSystemManager>();
  system->spawnType = SpawnType::SPAWNER;  // only the one made here
  for (Pedestrian* p : world->FindObjectsOfType<Pedestrian>()) p->DestroyPedestrian(system);
  Frames(2);
  // The near pavement's route runs along z -1.45 towards +x.
  fpc->transform()->SetPosition({6, 0, -1.45f});
  fpc->SetLookAngles(0, -90);
  Frames(30);
  Waypoint* from = nullptr;
  for (const auto& go : system->waypointObjects)
    if (go->name() == "N2") from = go->GetComponent<Waypoint>();
  ASSERT_NE(from, nullptr);
  from->Instatiate_Pedestrian();
  std::vector<Pedestrian*> made = world->FindObjectsOfType<Pedestrian>();
  ASSERT_EQ(made.size(), 1u);
  made.front()->walkSpeed = 1.2f;
  InputSystem& in = world->Service<InputSystem>();
  float widest = 0;
  std::vector<float> xs;
  for (int i = 0; i < 60 * 4; ++i) {
    fpc->SetLookAngles(0, -90);
    in.InjectAxis("Vertical", 1, 0);
    Frames(1);
    widest = std::max(widest, std::abs(Feet().z + 1.45f));
    xs.push_back(Feet().x);
  }
  // Once up to speed, every sixth of a second covers about the same ground.
  float slowest = 1e9f, fastest = 0;
  for (size_t i = 30; i + 10 < xs.size(); ++i) {
    slowest = std::min(slowest, xs[i] - xs[i + 10]);
    fastest = std::max(fastest, xs[i] - xs[i + 10]);
  }
  EXPECT_GT(slowest, 0.9f * fastest) << "the player was held up";
  EXPECT_LT(widest, 0.02f) << "the player was shoved aside";
}

// ---------------------------------------------------------------- basketball

class BasketballTest : public StreetTest {
 protected:
  void SetUp() override {
    StreetTest::SetUp();
    game = world->FindObjectOfType<OnTriggerNPCBasket>();
    ASSERT_NE(game, nullptr);
    ring = game->triggerRingBasket->transform()->position();
  }
  // A ball of the game's own, let go at rest at `at`.
  GameObject* DropBall(const Vector3& at) {
    GameObject* ball = world->Instantiate(game->basketBallItem->ItemTemplate.Get(), at, Quaternion(1, 0, 0, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    body->isKinematic = false;
    return ball;
  }
  void Reset(GameObject* ball, const Vector3& at) {
    ball->transform()->SetPosition(at);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
    body->WakeUp();
  }
  // Lets the game's fade reach black and the turn's ball come.
  void WaitForTurn() {
    ASSERT_TRUE(world->RunUntil(60 * 5, [&] { return game->CurrentBall() != nullptr; }));
  }
  // The pitch (degrees, negative up) that sends a throw from the eye through the ring on the
  // way down, found by stepping the flight as the physics does (no drag, 60 steps a second).
  float ShotPitch(const Vector3& eye, float speed) {
    const float flat = std::hypot(ring.x - eye.x, ring.z - eye.z);
    float best = 0, bestMiss = 1e9f;
    for (float up = 20; up < 75; up += 0.1f) {
      const float a = up * math::DEG2RAD;
      Vector3 p(0, eye.y + std::sin(a), std::cos(a));  // the ball starts a metre along the aim
      Vector3 v(0, speed * std::sin(a), speed * std::cos(a));
      for (int i = 0; i < 600 && p.z < flat + 1; ++i) {
        v.y -= 9.81f / 60;
        Vector3 next = p + v / 60.0f;
        if (v.y < 0 && p.y >= ring.y && next.y < ring.y) {
          float miss = std::abs(p.z - flat);
          if (miss < bestMiss) bestMiss = miss, best = up;
          break;
        }
        p = next;
      }
    }
    return -best;
  }

  OnTriggerNPCBasket* game = nullptr;
  Vector3 ring;
};

// A ball dropped through the ring scores once per entry, twice when it goes in twice; one put
// to rest on the rim scores nothing. The ring's volume counts only while a game runs.
TEST_F(BasketballTest, OnePointForEachEntryOfABallIntoTheHoop) {
  game->triggerRingBasket->SetActive(true);
  GameObject* ball = DropBall(ring + Vector3(0, 0.6f, 0));
  ASSERT_TRUE(world->RunUntil(60 * 3, [&] { return game->totalPoint == 1; }));
  EXPECT_EQ(Plays("basketcheer1") + Plays("basketcheer2") + Plays("basketcheer3"), 1);
  Reset(ball, ring + Vector3(0, 0.6f, 0));
  ASSERT_TRUE(world->RunUntil(60 * 3, [&] { return game->totalPoint == 2; })) << "the second entry scores too";
  Frames(120);
  EXPECT_EQ(game->totalPoint, 2);

  // On the rim's front, a hair outside: it stays on or rolls off outwards.
  Reset(ball, ring + Vector3(0, 0.15f, 0.27f));
  Frames(240);
  EXPECT_EQ(game->totalPoint, 2) << "a ball on the rim is not in";
}

// The first game after the scene starts is free; the next needs an interstitial and, with none
// ready, does not start at all.
TEST_F(BasketballTest, TheFirstGameIsFreeAndLaterOnesComeAfterAnAd) {
  LocalAdService& ads = world->Service<LocalAdService>();
  const std::string placement = AdsHandler::PlacementOf(AdType::Basketball);
  ads.ForceReady(placement, false);
  game->Execute();
  EXPECT_TRUE(game->IsPlaying()) << "the first game is free";
  ASSERT_NO_FATAL_FAILURE(WaitForTurn());
  EXPECT_FALSE(game->coll->enabled()) << "no talking to him during the game";
  game->FinishGame();
  ClearPopUp();

  game->Execute();
  EXPECT_FALSE(game->IsPlaying()) << "no ad, no game";
  EXPECT_EQ(PopUp(), ExternalManager::TEXT_ADS_UNAVAILABLE[0]);
  ClearPopUp();

  ads.ForceReady(placement, true);
  game->Execute();
  EXPECT_FALSE(game->IsPlaying()) << "the ad plays first";
  ASSERT_TRUE(world->RunUntil(60 * 30, [&] { return game->IsPlaying(); })) << "the game starts once the ad closes";
}

// The prize, the sound and the man's line at each score the game knows, and nothing above 5.
TEST_F(BasketballTest, ThePrizeSoundAndLineGoByTheScore) {
  struct Case {
    int points;
    const char* sound;
    const std::vector<Ref<GameObject>>* prizes;
    const std::vector<std::string>* line;
  };
  const Case cases[] = {
      {0, "fart", nullptr, &OnTriggerNPCBasket::TEXT_0_POIN},
      {1, "fart", &game->_prizePoin1, &OnTriggerNPCBasket::TEXT_1_POIN},
      {2, "CasinoMedium", &game->_prizePoin2, &OnTriggerNPCBasket::TEXT_2_POIN},
      {3, "CasinoMedium", &game->_prizePoin3, &OnTriggerNPCBasket::TEXT_3_POIN},
      {4, "Celebration", &game->_prizePoin4, &OnTriggerNPCBasket::TEXT_4_POIN},
      {5, "Celebration", &game->_prizePoin5, &OnTriggerNPCBasket::TEXT_5_POIN},
      {6, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points");
    ClearPopUp();
    const size_t placedBefore = gm->WarnetItemParent->children().size();
    const int fart = Plays("fart"), medium = Plays("CasinoMedium"), party = Plays("Celebration");
    game->totalPoint = c.points;
    game->FinishGame();
    Frames(1);
    const size_t placed = gm->WarnetItemParent->children().size();
    if (c.prizes) {
      ASSERT_EQ(placed, placedBefore + 1) << "one prize among the café's items";
      ASSERT_NE(game->LastPrize(), nullptr);
      const std::string name = game->LastPrize()->name();
      EXPECT_TRUE(std::any_of(c.prizes->begin(), c.prizes->end(),
                              [&](const Ref<GameObject>& t) { return name.rfind(t->name(), 0) == 0; }))
          << name << " is not on the list";
    } else {
      EXPECT_EQ(placed, placedBefore) << "no prize";
    }
    const int sounds = (Plays("fart") - fart) + (Plays("CasinoMedium") - medium) + (Plays("Celebration") - party);
    if (c.sound) {
      EXPECT_EQ(Plays(c.sound) - (std::string(c.sound) == "fart" ? fart : std::string(c.sound) == "CasinoMedium" ? medium : party), 1);
      EXPECT_EQ(sounds, 1);
      EXPECT_EQ(PopUp(), (*c.line)[0]);
    } else {
      EXPECT_EQ(sounds, 0);
      EXPECT_EQ(PopUp(), "") << "nothing to say above five";
    }
  }
}

// A whole turn played with the hands: the ball is picked up at the spot, thrown at the ring
// with the player's own throw, drops through it and scores; then the next turn comes.
TEST_F(BasketballTest, ABallThrownByTheHandsThroughTheRingScores) {
  game->Execute();
  ASSERT_NO_FATAL_FAILURE(WaitForTurn());
  Frames(70);  // the fade back
  GameObject* ball = game->CurrentBall();
  AimAt(CentreOf(ball));
  Press("Interact");
  ASSERT_TRUE(world->RunUntil(60 * 3, [&] { return player->heldObj.Get() == ball && player->canThrow; }));
  const Vector3 eye = player->transform()->position();
  const float speed = player->throwForce / ball->GetComponent<Rigidbody>()->mass;
  const float yaw = std::atan2(ring.x - eye.x, ring.z - eye.z) * math::RAD2DEG;
  fpc->SetLookAngles(ShotPitch(eye, speed), yaw);
  Frames(1);
  Press("Throw");
  ASSERT_TRUE(world->RunUntil(60 * 4, [&] { return game->totalPoint == 1; })) << "the shot missed";
  ASSERT_TRUE(world->RunUntil(60 * 8, [&] { return game->currIdx == 1 && game->CurrentBall(); })) << "the next turn";
}

// ---------------------------------------------------------------- the wishing well

class WishingWellTest : public StreetTest {
 protected:
  void SetUp() override {
    StreetTest::SetUp();
    well = WishingWellSceneInstance::Instance();
    ASSERT_NE(well, nullptr);
  }
  WishingWellSceneInstance* well = nullptr;
};

TEST_F(WishingWellTest, TiersAndGlowsBeginAtTenTwentyAndThirty) {
  const std::pair<int, int> tiers[] = {{-3, 0}, {0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 3}, {90, 3}};
  for (auto [points, tier] : tiers) EXPECT_EQ(WishingWellSceneInstance::TierFor(points), tier) << points;

  SetNight(true);
  auto glowing = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < well->_statueEffect.size(); ++i)
      if (well->_statueEffect[i]->isEmitting()) on.push_back(static_cast<int>(i));
    return on;
  };
  const std::pair<int, std::vector<int>> steps[] = {{3, {}}, {6, {}}, {1, {0}}, {9, {0}}, {1, {1}}, {10, {2}}};
  int total = 0;
  for (const auto& [add, on] : steps) {
    well->AddPoint(add);
    total += add;
    SCOPED_TRACE(std::to_string(total) + " points");
    EXPECT_EQ(well->CurrentPoint(), total);
    EXPECT_EQ(glowing(), on);
  }
}

// What each item does when it falls in, by day and by night.
TEST_F(WishingWellTest, AnItemFallingInByDayAndByNight) {
  struct Case {
    bool night;
    int start, point, after;
    const std::vector<std::string>* message;
    const char* sound;
  };
  const Case cases[] = {
      {false, 4, 3, 4, &WishingWellSceneInstance::POPUP_TEXT_SIANG, nullptr},
      {false, 4, -1, 4, &WishingWellSceneInstance::POPUP_TEXT_SIANG, nullptr},
      {true, 4, 3, 7, &WishingWellSceneInstance::POPUP_TEXT_POINT2, "wishingwellPoint"},
      {true, 4, 1, 5, &WishingWellSceneInstance::POPUP_TEXT_POINT, "wishingwellPoint"},
      {true, 4, 0, 4, &WishingWellSceneInstance::POPUP_TEXT_NO_POINT, "billingTolak"},
      {true, 4, -2, 2, &WishingWellSceneInstance::POPUP_TEXT_NO_POINT, "billingTolak"},
      {true, 14, -1, 0, &WishingWellSceneInstance::POPUP_TEXT_HORROR, "drama"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.night ? "night" : "day") + ", worth " + std::to_string(c.point));
    SetNight(true);
    ClearPopUp();
    well->AddPoint(c.start);
    ClearPopUp();
    SetNight(c.night);
    const int before = c.sound ? Plays(c.sound) : 0;
    well->AddPoint(c.point);
    EXPECT_EQ(well->CurrentPoint(), c.after);
    EXPECT_EQ(PopUp(), (*c.message)[0]);
    if (c.sound) {
      EXPECT_EQ(Plays(c.sound) - before, 1);
    }
    if (c.point == -1 && c.night) {
      EXPECT_EQ(UIUtilityManager::Instance()->_popUpText->color, (Color{1, 0, 0, 1})) << "the horror is red";
    }
    // Back to nothing for the next case.
    SetNight(true);
    well->AddPoint(-1);
  }
}

// A real item dropped in the well's mouth is swallowed: by day for nothing, at night for its
// catalogue value.
TEST_F(WishingWellTest, AnItemDroppedInTheWellIsDestroyedAndCounted) {
  Vector3 mouth = world->FindByPath("Places/WishingWell/ThrowZone")->transform()->position();
  for (bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    SetNight(night);
    ClearPopUp();
    GameObject* cactus = Spawn("dekor-cactus", mouth + Vector3(0, 0.5f, 0));
    ASSERT_NE(cactus, nullptr);
    const int worth = cactus->GetComponent<PickablesScript>()->itemToPlace->wishingWellPoint;
    ASSERT_GT(worth, 0);
    cactus->GetComponent<Rigidbody>()->isKinematic = false;
    Ref<GameObject> item(cactus);
    ASSERT_TRUE(world->RunUntil(60 * 10, [&] { return !item; })) << "the well did not take it";
    EXPECT_EQ(well->CurrentPoint(), night ? worth : 0);
    EXPECT_EQ(PopUp(), night ? (worth == 1 ? WishingWellSceneInstance::POPUP_TEXT_POINT[0]
                                           : WishingWellSceneInstance::POPUP_TEXT_POINT2[0])
                             : WishingWellSceneInstance::POPUP_TEXT_SIANG[0]);
  }
}

// Asking at night with 5 points: the well is not pleased but gives a tier-0 object anyway; by
// day or with no points it does nothing. With the talk point shown only at night.
TEST_F(WishingWellTest, AskingForTheReward) {
  SetNight(false);
  EXPECT_FALSE(well->_trigger->activeSelf()) << "no talk point by day";
  well->Interact();
  Frames(2);
  EXPECT_EQ(well->RewardsGiven(), 0);

  SetNight(true);
  EXPECT_TRUE(well->_trigger->activeSelf());
  well->Interact();
  Frames(2);
  EXPECT_EQ(well->RewardsGiven(), 0) << "nothing with no points";

  well->AddPoint(5);
  ClearPopUp();
  const int duck = Plays("duck");
  world->Service<LocalAdService>().ForceReady(AdsHandler::PlacementOf(AdType::WishingWell), false);
  well->Interact();
  Frames(2);
  ASSERT_EQ(well->RewardsGiven(), 1) << "no ad ready: the reward comes at once";
  EXPECT_EQ(PopUp(), WishingWellSceneInstance::POPUP_TEXT_KOSONG[0]);
  EXPECT_EQ(Plays("duck") - duck, 1);
  EXPECT_EQ(Plays("wishingwellInteract"), 1);
  EXPECT_EQ(well->CurrentPoint(), 0);
  ASSERT_NE(well->LastReward(), nullptr);
  EXPECT_EQ(well->LastReward()->transform()->parent(), gm->WarnetItemParent.Get());
  const std::string name = well->LastReward()->name();
  EXPECT_TRUE(std::any_of(well->_tier0Items.begin(), well->_tier0Items.end(),
                          [&](const Ref<GameObject>& t) { return name.rfind(t->name(), 0) == 0; }))
      << name;

  // With an ad ready, the reward waits for it.
  well->AddPoint(31);
  world->Service<LocalAdService>().ForceReady(AdsHandler::PlacementOf(AdType::WishingWell), true);
  well->Interact();
  Frames(2);
  EXPECT_EQ(well->RewardsGiven(), 1) << "the ad plays first";
  ASSERT_TRUE(world->RunUntil(60 * 30, [&] { return well->RewardsGiven() == 2; }));
  const std::string big = well->LastReward()->name();
  EXPECT_TRUE(std::any_of(well->_tier3Items.begin(), well->_tier3Items.end(),
                          [&](const Ref<GameObject>& t) { return big.rfind(t->name(), 0) == 0; }))
      << big;
}

// ---------------------------------------------------------------- celebrities and restarts

// Each visitor gives once: the gift lies among the café's items, the visitor's talk point and
// marker are off; after a restart it stays so (Boskin thanks the player) and the gift is still
// in the café.
TEST_F(StreetTest, EachCelebrityGivesOnceAlsoAfterARestart) {
  std::vector<CelebrityVisitor*> all = FindCelebrities(*world);
  ASSERT_EQ(all.size(), 3u);
  for (CelebrityVisitor* v : all) {
    SCOPED_TRACE(v->DisplayName()[0]);
    EXPECT_FALSE(v->IsGiven());
    EXPECT_TRUE(v->_collider->enabled());
    v->Execute();
    EXPECT_TRUE(v->IsGiven());
    EXPECT_FALSE(v->_collider->enabled()) << "no second talk";
    EXPECT_FALSE(v->_interact->activeSelf());
    EXPECT_FALSE(v->LastGift().empty());
    for (const auto& go : v->LastGift()) EXPECT_EQ(go->transform()->parent(), gm->WarnetItemParent.Get());
    const size_t placed = gm->WarnetItemParent->children().size();
    v->Execute();
    EXPECT_EQ(gm->WarnetItemParent->children().size(), placed) << "a second gift";
  }
  Frames(10);
  const std::map<std::string, int> gifts = PlacedIds();
  ASSERT_NO_FATAL_FAILURE(Restart());
  all = FindCelebrities(*world);
  ASSERT_EQ(all.size(), 3u);
  for (CelebrityVisitor* v : all) {
    SCOPED_TRACE(v->DisplayName()[0]);
    EXPECT_TRUE(v->IsGiven());
    EXPECT_FALSE(v->_collider->enabled());
    EXPECT_FALSE(v->_interact->activeSelf());
    const size_t placed = gm->WarnetItemParent->children().size();
    v->Execute();
    EXPECT_EQ(gm->WarnetItemParent->children().size(), placed);
    if (auto* boskin = dynamic_cast<OnTriggerNPCBoskin*>(v)) {
      EXPECT_TRUE(boskin->_thankyouText->activeSelf());
    }
  }
  EXPECT_EQ(PlacedIds(), gifts);
}

// Kelvaro's gift is a special poster: his picture while carried, the placed one once it hangs.
TEST_F(StreetTest, KelvarosPosterShowsHisPicturesCarriedAndHung) {
  OnTriggerEventKelvaro* kelvaro = world->FindObjectOfType<OnTriggerEventKelvaro>();
  ASSERT_NE(kelvaro, nullptr);
  kelvaro->Execute();
  ASSERT_EQ(kelvaro->LastGift().size(), 1u);
  auto* poster = kelvaro->LastGift()[0]->GetComponent<PosterController>();
  ASSERT_NE(poster, nullptr);
  Frames(1);
  EXPECT_TRUE(poster->IsSpecial());
  EXPECT_EQ(poster->PosterID(), "poster-kelvaro");
  ASSERT_NE(poster->ShownTexture(), nullptr);
  EXPECT_EQ(poster->ShownTexture(), DataManager::Instance()->GetPosterTexture("poster-kelvaro"));
  poster->ChangeTextureWhenPlaced(true);  // what hanging it does
  EXPECT_EQ(poster->PosterID(), "poster-kelvaro-placed");
  EXPECT_EQ(poster->ShownTexture(), DataManager::Instance()->GetPosterTexture("poster-kelvaro-placed"));
  EXPECT_NE(poster->ShownTexture(), DataManager::Instance()->GetPosterTexture("poster-kelvaro"));
}

// Every prize of the basketball man and every reward of the well is a catalogue item of the
// café's: all of them are there again after a restart.
TEST_F(StreetTest, EveryPrizeAndRewardSurvivesARestart) {
  auto* game = world->FindObjectOfType<OnTriggerNPCBasket>();
  auto* well = WishingWellSceneInstance::Instance();
  std::vector<GameObject*> templates;
  for (auto* list : {&game->_prizePoin1, &game->_prizePoin2, &game->_prizePoin3, &game->_prizePoin4,
                     &game->_prizePoin5, &well->_tier0Items, &well->_tier1Items, &well->_tier2Items,
                     &well->_tier3Items})
    for (const auto& t : *list) templates.push_back(t.Get());
  templates.push_back(game->basketBallItem->ItemTemplate.Get());
  float x = -7;
  for (GameObject* t : templates) {
    world->Instantiate(t, {x, 0.05f, 10.5f}, Quaternion(1, 0, 0, 0), gm->WarnetItemParent.Get());
    x += 1.1f;
    if (x > 7) x = -7;
  }
  Frames(60);
  const std::map<std::string, int> before = PlacedIds();
  for (const auto& [id, count] : before) EXPECT_EQ(id.rfind("(no item)", 0), std::string::npos) << id;
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(PlacedIds(), before);
}

}  // namespace
}  // namespace nk::test
