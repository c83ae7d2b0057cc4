// Emptying every set at once, by reason: who runs off and who walks out, that the set passed
// as the exception keeps its children, and the state every set takes. A new reason for emptying
// the café is one more row here.
#include "platform/nav/nav_mesh_agent.h"
#include "set_fixture.h"

namespace nk::test {
namespace {

using EmptySetsTest = SetTest;

// The stand-ins never wake, so each gets an agent by hand: running off sets its speed to the
// runner's, walking out leaves it.
constexpr float EMPTY_TEST_RUN_SPEED = 7;
template <class Person>
Person* WithAgent(Person* p) {
  p->nmAgent = p->gameObject()->template AddComponent<NavMeshAgent>();
  p->kaburMoveSpeed = EMPTY_TEST_RUN_SPEED;
  return p;
}
bool Ran(const SpecialNPCParentScript* p) { return p->nmAgent->speed == EMPTY_TEST_RUN_SPEED; }

TEST_F(EmptySetsTest, EachReasonSendsThePeopleOffByItsRule) {
  struct Case {
    EmptyReason reason;
    bool customersRun, childrenRun;
    PCState state;
  } cases[] = {
      {EmptyReason::Closing, false, false, PCState::Standby},
      {EmptyReason::PowerCut, false, false, PCState::MatiListrik},
      {EmptyReason::Fight, true, true, PCState::Reserved},
      {EmptyReason::Ghost, true, true, PCState::Standby},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    SetParts kept = BuildSet({x, 0, 0});
    SetParts other = BuildSet({x + 3, 0, 0});
    x += 6;
    CustomerNPCScript* keptCustomer = WithAgent(Playing(kept.set));
    CustomerNPCScript* otherCustomer = WithAgent(Playing(other.set));
    BocahNPCScript* keptChild = WithAgent(Child(kept.set, kept.set->bocahPos1.Get()));
    BocahNPCScript* otherChild = WithAgent(Child(other.set, other.set->bocahPos1.Get()));
    kept.set->bocah1 = keptChild;
    other.set->bocah1 = otherChild;
    const float money = gm->Money();

    gm->EmptySets(c.reason, kept.set);
    for (CustomerNPCScript* customer : {keptCustomer, otherCustomer}) {
      EXPECT_EQ(customer->state, CustomerState::Exit);
      EXPECT_EQ(Ran(customer), c.customersRun);
    }
    EXPECT_FALSE(kept.set->customer);
    EXPECT_FALSE(other.set->customer);
    EXPECT_EQ(otherChild->state, CustomerState::Exit);
    EXPECT_EQ(Ran(otherChild), c.childrenRun);
    EXPECT_FALSE(other.set->bocah1);
    EXPECT_EQ(kept.set->bocah1.Get(), keptChild) << "the exception keeps its children";
    EXPECT_EQ(keptChild->state, CustomerState::OnPC);
    EXPECT_EQ(kept.set->State(), c.state);
    EXPECT_EQ(other.set->State(), c.state);
    EXPECT_FLOAT_EQ(gm->Money(), money) << "nobody pays on the way out";
  }
}

}  // namespace
}  // namespace nk::test
