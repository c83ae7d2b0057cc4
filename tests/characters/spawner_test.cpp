// The spawner: the draw of a customer's kind against the unlock and the limits, the seat each
// kind takes, children and teachers, and the visitors whose templates may be missing.
#include <gtest/gtest.h>

#include "people_fixture.h"
#include "platform/core/log.h"

namespace nk::test {
namespace {

// Stands in for the visitors whose own scripts come later: only the spots the spawner hands out.
class VisitorProbe : public Component {
  NK_COMPONENT(VisitorProbe)
 public:
  static void Reflect(TypeBuilder<VisitorProbe>& t) {
    t.Default("bomberTarget", &VisitorProbe::bomberTarget);
    t.Default("hantuTarget", &VisitorProbe::hantuTarget);
    t.Default("nyolongPos", &VisitorProbe::nyolongPos);
    t.Default("exitPos", &VisitorProbe::exitPos);
  }
  Ref<Transform> bomberTarget, hantuTarget, nyolongPos, exitPos;
};
NK_REGISTER_COMPONENT(VisitorProbe)

enum class Kind { Ordinary, Rich, Schoolboy };

struct KindCase {
  const char* name;
  bool unlocked;
  int sultansPresent;
  int schoolboysPresent;
  int draw;  // 0..99
  Kind expected;
};

class SpawnKindTest : public PeopleTest, public ::testing::WithParamInterface<KindCase> {};

// At the defaults (rich 25, schoolboy 20) the draw a gives: a ≤ 25 rich, a ≤ 45 schoolboy, else
// ordinary. A rich draw that cannot be rich is ordinary, never a schoolboy.
TEST_P(SpawnKindTest, TheDrawTheUnlockAndTheLimitsChooseTheKindAndItsSeat) {
  const KindCase& k = GetParam();
  gm->IsSultan = k.unlocked;
  spawner->currSultanSpawned = k.sultansPresent;
  spawner->currBocahSMPSpawned = k.schoolboysPresent;
  TestSet t = MakeSet({0, 0, 3}, false);
  Wake();
  Inject("spawner", {k.draw, 0, 1});  // the kind, the first template of its list, the second street
  GameObject* go = spawner->SpawnCustomer(t.seat, t.smpSeat, t.set);
  ASSERT_NE(go, nullptr);
  auto* c = go->GetComponent<CustomerNPCScript>();
  EXPECT_EQ(c->isSultan, k.expected == Kind::Rich);
  EXPECT_EQ(c->isBocahSMP, k.expected == Kind::Schoolboy);
  EXPECT_EQ(c->target.Get(), k.expected == Kind::Schoolboy ? t.smpSeat : t.seat);
  EXPECT_EQ(c->pc.Get(), t.set);
  EXPECT_EQ(c->exitTarget.Get(), street2);
  EXPECT_EQ(go->transform()->position(), street2->position());
  EXPECT_EQ(spawner->currSultanSpawned, k.sultansPresent + (k.expected == Kind::Rich ? 1 : 0));
  EXPECT_EQ(spawner->currBocahSMPSpawned, k.schoolboysPresent + (k.expected == Kind::Schoolboy ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Draws, SpawnKindTest,
                         ::testing::Values(KindCase{"richAtZero", true, 0, 0, 0, Kind::Rich},
                                           KindCase{"richAtTheChance", true, 0, 0, 25, Kind::Rich},
                                           KindCase{"schoolboyJustAbove", true, 0, 0, 26, Kind::Schoolboy},
                                           KindCase{"schoolboyAtTheSum", true, 0, 0, 45, Kind::Schoolboy},
                                           KindCase{"ordinaryAbove", true, 0, 0, 46, Kind::Ordinary},
                                           KindCase{"ordinaryAtTheTop", true, 0, 0, 99, Kind::Ordinary},
                                           KindCase{"noUnlockIsOrdinary", false, 0, 0, 10, Kind::Ordinary},
                                           KindCase{"richLimitIsOrdinaryNotSchoolboy", true, 5, 0, 10, Kind::Ordinary},
                                           KindCase{"schoolboyLimitIsOrdinary", true, 0, 5, 30, Kind::Ordinary},
                                           KindCase{"schoolboyWithoutTheUnlock", false, 0, 0, 40, Kind::Schoolboy}),
                         [](const auto& p) { return std::string(p.param.name); });

using SpawnerTest = PeopleTest;

// Whatever the chance, nobody rich comes before the unlock is bought; after it, rich customers
// come until their limit is reached and ordinary ones after that.
TEST_F(SpawnerTest, NoRichCustomerWithoutTheUnlockAndNoMoreThanTheLimitWithIt) {
  TestSet t = MakeSet({0, 0, 3}, false);
  Wake();
  gm->sultanSpawnChance = 100;
  gm->bocahSMPSpawnChance = 0;
  auto count = [&] {
    int rich = 0;
    for (int i = 0; i < 12; ++i) {
      auto* c = spawner->SpawnCustomer(t.seat, t.smpSeat, t.set)->GetComponent<CustomerNPCScript>();
      rich += c->isSultan ? 1 : 0;
    }
    return rich;
  };
  EXPECT_EQ(count(), 0);
  gm->IsSultan = true;
  EXPECT_EQ(count(), spawner->sultanMaxSpawnLimit);
  EXPECT_EQ(spawner->currSultanSpawned, spawner->sultanMaxSpawnLimit);
}

// A child is counted as it is created and walks to the point it was given; a teacher is never
// counted; both leave through the street point they came from.
TEST_F(SpawnerTest, ChildrenAndTeachersGoWhereTheSetSendsThem) {
  TestSet t = MakeSet({0, 0, 3}, false);
  Wake();
  Inject("spawner", {0, 1});  // the only template, the second street
  GameObject* kid = spawner->SpawnBocahNonton(t.bocahPos2, t.set);
  ASSERT_NE(kid, nullptr);
  auto* b = kid->GetComponent<BocahNPCScript>();
  EXPECT_EQ(spawner->currBocahSDSpawned, 1);
  EXPECT_EQ(b->target.Get(), t.bocahPos2);
  EXPECT_EQ(b->pc.Get(), t.set);
  EXPECT_EQ(b->exitTarget.Get(), street2);
  EXPECT_TRUE(b->CompareTag("Bocah"));

  Inject("spawner", {0, 0});
  spawner->SpawnGuru(kid->transform(), t.set);
  std::vector<GuruNPCScript*> teachers = All<GuruNPCScript>();
  ASSERT_EQ(teachers.size(), 1u);
  EXPECT_EQ(teachers[0]->target.Get(), kid->transform());
  EXPECT_EQ(teachers[0]->exitTarget.Get(), street1);
  EXPECT_EQ(spawner->currBocahSDSpawned, 1);
}

// Without a template, a spawn point or a seat nobody comes, and the log says why.
TEST_F(SpawnerTest, WithoutTemplatesPointsOrSeatNobodyIsSent) {
  TestSet t = MakeSet({0, 0, 3}, false);
  Wake();
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::function<bool()> spawn;  // true when somebody came
    const char* says;
  } cases[] = {
      {"no seat", [] {}, [&] { return spawner->SpawnCustomer(nullptr, t.smpSeat, t.set) != nullptr; }, "no seat"},
      {"no customer template", [&] { spawner->customerTemplate.clear(); },
       [&] { return spawner->SpawnCustomer(t.seat, t.smpSeat, t.set) != nullptr; }, "no customer template"},
      {"no child template", [&] { spawner->bocahTemplate = {nullptr}; },
       [&] { return spawner->SpawnBocahNonton(t.bocahPos1, t.set) != nullptr; }, "no child template"},
      {"no spawn point", [&] { spawner->spawnPoints.clear(); },
       [&] {
         spawner->SpawnGuru(t.seat, t.set);
         return !All<GuruNPCScript>().empty();
       },
       "no spawn point"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.breakIt();
    log.Clear();
    EXPECT_FALSE(k.spawn());
    EXPECT_EQ(log.Count(LogLevel::Warning, k.says), 1);
  }
  EXPECT_EQ(spawner->currBocahSDSpawned, 0);
  EXPECT_EQ(spawner->currSultanSpawned + spawner->currBocahSMPSpawned, 0);
}

// Bombers, sprites and ghosts arrive with their own parts of the game: until then the spawner
// says it has no template and sends nobody; with one it hands the visitor its spot.
TEST_F(SpawnerTest, NightVisitorsAndBombersNeedTheirTemplates) {
  Wake();
  spawner->SpawnBomberRandomTarget();
  spawner->SpawnTuyul();
  spawner->SpawnHantu();
  EXPECT_TRUE(log.Contains("no bomber template; no bomber sent"));
  EXPECT_TRUE(log.Contains("no sprite template; no sprite sent"));
  EXPECT_TRUE(log.Contains("no ghost template; no ghost sent"));
  EXPECT_TRUE(All<VisitorProbe>().empty());

  GameObject* templ = world->CreateTemplate("Visitor");
  templ->AddComponent<VisitorProbe>();
  spawner->bomberTemplate = templ;
  spawner->tuyulTemplate = {templ};
  spawner->hantuTemplate = {templ};
  Transform* spot1 = GameObject::Create("Spot1")->transform();
  Transform* spot2 = GameObject::Create("Spot2")->transform();
  spawner->bomberTargetRoom1 = {spot1};
  spawner->bomberTargetRoom2 = {spot2};
  spawner->tuyulTarget = spot1;
  spawner->hantuTarget = spot2;
  struct Case {
    bool wallUnlocked;
    std::initializer_list<int> draws;  // [coin,] spot, spawn point
    Transform* expected;
  } cases[] = {{false, {0, 0}, spot1}, {true, {1, 0, 0}, spot2}, {true, {0, 0, 0}, spot1}};
  for (const Case& k : cases) {
    gm->SetIsUnlockWall(k.wallUnlocked);
    world->RandomNamed("spawner").InjectInts(k.draws);
    spawner->SpawnBomberRandomTarget();
    Frames(1);
    EXPECT_EQ(All<VisitorProbe>().back()->bomberTarget.Get(), k.expected);
  }
  Inject("spawner", {0, 1});
  spawner->SpawnTuyul();
  Frames(1);
  VisitorProbe* sprite = All<VisitorProbe>().back();
  EXPECT_EQ(sprite->nyolongPos.Get(), spot1);
  EXPECT_EQ(sprite->exitPos.Get(), street2);
  spawner->SpawnHantu();
  Frames(1);
  EXPECT_EQ(All<VisitorProbe>().back()->hantuTarget.Get(), spot2);
}

}  // namespace
}  // namespace nk::test
