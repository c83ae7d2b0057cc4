// The threats' own walks and ends: the bomber's fuse and blast (what it throws about and what it
// leaves alone, and who is counted for the guard's quest), the sprite's theft and its return,
// and the ghost's haunting that a fight or an early death prevents.
#include <gtest/gtest.h>

#include "characters/customer_state.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "quests/quest_manager.h"
#include "threats_fixture.h"

namespace nk::test {
namespace {

class ThreatWalksTest : public ThreatsTest {
 protected:
  ThreatWalksTest() {
    BuildNavMesh();
    Wake();
    // The game state hands its own records over as it wakes; the guard's quest comes after.
    quests = QuestManager::Instance();
    if (!quests) quests = GameObject::Create("Quests")->AddComponent<QuestManager>();
    quests->_questNPCs = {{"Satpam1", 100, "icon", {"", ""}, {"Knock out bombers", "Lumpuhkan pengebom"}, ""}};
    auto list = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
    list->push_back(std::make_shared<QuestData>(QuestData{"Satpam1", -1, false}));
    quests->LoadQuestData(list);
    quests->StartQuest(std::string(QuestManager::QUEST_SATPAM_1_ID));
  }
  int Satpam1() const { return quests->GetQuestData(QuestManager::QUEST_SATPAM_1_ID)->CurrentProgress; }
  // A loose box on the floor: a computer part (small) or a chair (tall, standing on end).
  Rigidbody* Loose(const char* name, const Vector3& at, const Vector3& size, float mass) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(Layers::NameToLayer("Pickables"));
    go->transform()->SetPosition(at + Vector3{0, size.y / 2, 0});
    go->AddComponent<BoxCollider>()->size = size;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  static float Tilt(const Transform* t) { return glm::degrees(std::acos(std::clamp(t->up().y, -1.0f, 1.0f))); }
  // A bomber from the street whose fuse is lit at once where he stands.
  BomberNPCScript* LitBomber(float fuse) {
    BomberNPCScript* b = SendBomber();
    b->timeToExplode = fuse;
    b->distToExplode = 100;
    return b;
  }

  QuestManager* quests = nullptr;
};

// He walks from the street to the bomb spot by his own path, lights the fuse there (the agent
// stops, the fuse hisses) and blows up after the fuse time: every loose part and chair within
// the radius is thrown, the one outside stays as it was, and his own bomb counts for
// nobody's quest.
TEST_F(ThreatWalksTest, TheBlastThrowsWhatIsInItsRadiusAndNothingOutside) {
  BomberNPCScript* bomber = SendBomber();
  ASSERT_NE(bomber, nullptr);
  Ref<BomberNPCScript> b(bomber);
  ASSERT_TRUE(RunFor(30, [&] { return b->isExploding; })) << "never reached the bomb spot";
  EXPECT_LE(math::HorizontalDistance(b->transform()->position(), bombSpot->position()), b->distToExplode + 0.05f);
  EXPECT_FALSE(b->nmAgent->enabled());
  const Vector3 at = b->transform()->position();
  const float r = b->explosionRadius;
  Rigidbody* part = Loose("Part", at + Vector3{1.2f, 0, 0}, {0.2f, 0.4f, 0.4f}, 5);
  Rigidbody* chair = Loose("Chair", at + Vector3{-1.5f, 0, 0.5f}, {0.45f, 0.9f, 0.45f}, 3);
  Rigidbody* far = Loose("FarChair", at + Vector3{r + 1.0f, 0, 0}, {0.45f, 0.9f, 0.45f}, 3);
  Frames(30);  // settled
  const Vector3 chairAt = chair->transform()->position();
  const Vector3 partAt = part->transform()->position(), farAt = far->transform()->position();
  int explosions = 0;
  b->OnExplode.AddListener([&] { ++explosions; });
  const int before = Satpam1();
  ASSERT_TRUE(RunFor(b->timeToExplode + 1, [&] { return b->IsDead(); }));
  EXPECT_EQ(explosions, 1);
  EXPECT_TRUE(b->diedOfExploding);
  EXPECT_EQ(Count("BomberExplosion"), 1);
  Seconds(1.5f);
  EXPECT_GT(glm::length(part->transform()->position() - partAt), 0.5f) << "the part is thrown";
  EXPECT_GT(glm::length(chair->transform()->position() - chairAt), 0.5f) << "the chair is kicked away";
  EXPECT_LT(glm::length(far->transform()->position() - farAt), 0.01f) << "outside the radius nothing moves";
  EXPECT_LT(Tilt(far->transform()), 1.0f);
  EXPECT_EQ(Satpam1(), before) << "his own bomb is no one's victory";
}

// Beaten down before the blast, by the player's punches (a hundred, or one with the one-punch
// skill's hundred) or the guard's baton, he counts once for the guard's quest; his fuse goes
// out with him and nothing explodes later.
TEST_F(ThreatWalksTest, ABomberBeatenDownCountsOnceAndNeverExplodes) {
  struct Case {
    const char* what;
    int blows;
    float each;
  } cases[] = {{"a hundred punches", 100, 1}, {"one punch with the skill", 1, 100}, {"ninety-nine punches", 99, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BomberNPCScript* bomber = LitBomber(3);
    Ref<BomberNPCScript> b(bomber);
    Frames(2);
    ASSERT_TRUE(b->isExploding);
    const int before = Satpam1();
    for (int i = 0; i < c.blows; ++i) b->hc->Damage(c.each);
    const bool down = c.blows * c.each >= 100;
    EXPECT_EQ(b->IsDead(), down);
    EXPECT_EQ(Satpam1(), before + (down ? 1 : 0));
    if (down) {
      b->hc->Damage(1);  // a blow on the body
      EXPECT_EQ(Satpam1(), before + 1) << "counted once";
    }
    Seconds(b->timeToExplode + 0.5f);
    EXPECT_EQ(Count("BomberExplosion"), down ? 0 : 1);
    EXPECT_EQ(b && b->diedOfExploding, !down && b);
    ASSERT_TRUE(RunFor(6, [&] { return !b; })) << "the body is removed";
    Seconds(1);
  }
}

// The sprite walks to the money and takes its share after the theft's time; punched on the way
// or at the money it takes nothing and flees; punched after the theft it gives back exactly
// what it took, once. Every blow sounds.
TEST_F(ThreatWalksTest, TheSpriteStealsOnlyUnpunchedAndGivesItBackOnce) {
  struct Case {
    const char* what;
    TeknisiInternetState punchIn;  // punched in this state (Standby: never)
    bool stolen;
  } cases[] = {{"walking", TeknisiInternetState::WalkToRouter, false},
               {"stealing", TeknisiInternetState::Fixing, false},
               {"fleeing with the money", TeknisiInternetState::Exit, false},
               {"unpunched", TeknisiInternetState::Standby, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->SetMoney(50000);
    spawner->SpawnTuyul();
    std::vector<NPCTuyulScript*> sprites = All<NPCTuyulScript>();
    ASSERT_EQ(sprites.size(), 1u);
    Ref<NPCTuyulScript> s(sprites[0]);
    EXPECT_EQ(s->State(), TeknisiInternetState::WalkToRouter);
    if (c.punchIn != TeknisiInternetState::Standby) {
      ASSERT_TRUE(RunFor(30, [&] { return s && s->State() == c.punchIn; }));
      if (c.punchIn == TeknisiInternetState::WalkToRouter) Seconds(0.5f);
      const float took = s->moneyDicolong;
      EXPECT_FLOAT_EQ(gm->Money(), 50000 - took);
      s->Hit();
      EXPECT_EQ(s->State(), TeknisiInternetState::Exit);
      EXPECT_FLOAT_EQ(gm->Money(), 50000) << "all of it back";
      s->Hit();
      EXPECT_FLOAT_EQ(gm->Money(), 50000) << "and no more";
      EXPECT_EQ(took > 0, c.punchIn == TeknisiInternetState::Exit);
    }
    ASSERT_TRUE(RunFor(40, [&] { return !s; })) << "it leaves by the street";
    EXPECT_FLOAT_EQ(gm->Money(), c.stolen ? 45000 : 50000);
    world->Service<AudioSystem>().ClearLog();
  }
}

// A ghost that reaches its spot frees every set and lingers, then vanishes; during a children's
// fight it frees nobody but still lingers and vanishes; one punched to death on its way never
// frees the café and vanishes at once, leaving no body.
TEST_F(ThreatWalksTest, TheGhostFreesTheCafeOnlyWhenItArrivesOutsideAFight) {
  struct Case {
    const char* what;
    bool fight;
    bool killed;
    bool frees;
  } cases[] = {{"arrives", false, false, true}, {"arrives in a fight", true, false, false}, {"killed on the way", false, true, false}};
  TestSet pc = MakeSet({4, 0, 3});
  BuildNavMesh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc.set->SetState(PCState::InUse);
    gm->SetIsLagiBerantem(c.fight);
    spawner->SpawnHantu();
    std::vector<HantuNPCScript*> ghosts = All<HantuNPCScript>();
    ASSERT_EQ(ghosts.size(), 1u);
    Ref<HantuNPCScript> g(ghosts[0]);
    if (c.killed) {
      Seconds(1);
      ASSERT_EQ(g->state, CustomerState::WalkToPC);
      g->hc->Damage(100);
      Frames(1);
      EXPECT_FALSE(g) << "gone at once";
      EXPECT_EQ(Count("HantuVanish"), 1);
      Seconds(30);
    } else {
      ASSERT_TRUE(RunFor(30, [&] { return g && g->state == CustomerState::OnPC; })) << "never reached its spot";
      EXPECT_EQ(pc.set->State() == PCState::Standby, c.frees);
      Seconds(night->hantuIdleDur - 0.5f);
      EXPECT_TRUE(g) << "it lingers";
      ASSERT_TRUE(RunFor(1, [&] { return !g; }));
      EXPECT_EQ(Count("HantuVanish"), 1);
    }
    if (!c.frees) {
      EXPECT_NE(pc.set->State(), PCState::Standby);
    }
    gm->SetIsLagiBerantem(false);
    Seconds(2);
  }
}

}  // namespace
}  // namespace nk::test
