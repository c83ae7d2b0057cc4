// The café's electricity box with the player's own hands: locked before a power cut, the
// wiring panel in panel mode, wires dragged through the UI's pointer events onto terminals,
// the power back after four right connections, and the puzzle restarting on each opening.
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "computers/computer_set_script.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "electric_fixture.h"
#include "platform/console/console.h"
#include "platform/input/input.h"
#include "quests/quest_manager.h"

namespace nk::test {
namespace {

float Apart(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

TEST_F(ElectricTest, TheBoxDoesNothingBeforeAPowerCut) {
  EXPECT_FALSE(box->CanOpen());
  ASSERT_TRUE(StandAtBox());
  PressInteract();
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(box->WiringPanel->activeSelf());
  EXPECT_FALSE(player->IsDisableFirstPerson) << "still the walking view";
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

// Opening shows the panel and frees the cursor; closing gives the walking view back. After
// the power is back the box stays usable, and opening it then keeps the finished wires.
TEST_F(ElectricTest, OpensInPanelModeAfterACutAndClosesBackToWalking) {
  gm->SetIsMatiLampu(true);
  EXPECT_TRUE(box->CanOpen());
  ASSERT_TRUE(StandAtBox());
  PressInteract();
  EXPECT_TRUE(box->IsOpen());
  EXPECT_TRUE(box->WiringPanel->activeInHierarchy());
  EXPECT_TRUE(player->IsDisableFirstPerson);
  EXPECT_FALSE(player->IsOnWarnetCamera());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());

  PressInteract();
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(box->WiringPanel->activeSelf());
  EXPECT_FALSE(player->IsDisableFirstPerson);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());

  PressInteract();
  ASSERT_TRUE(box->IsOpen());
  for (const char* c : COLOURS) Connect(c, c);
  EXPECT_FALSE(gm->IsMatiLampu());
  PressInteract();
  PressInteract();
  EXPECT_TRUE(box->IsOpen()) << "the power cut is over, but the box still opens";
  EXPECT_TRUE(box->WiringPanel->activeInHierarchy());
  for (const char* c : COLOURS) EXPECT_TRUE(WireOf(c)->IsConnected()) << c << ": no cut, no restart";
}

// Four right connections end the cut: the sets come back, and "Listrik1" counts once when the
// quest is under way (a report before it starts is lost).
class ElectricFixTest : public ElectricTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ElectricFixTest, FourRightConnectionsBringThePowerBack) {
  const bool questStarted = GetParam();
  QuestManager* quests = QuestManager::Instance();
  ASSERT_NE(quests, nullptr);
  if (questStarted) quests->StartQuest(OnTriggerEnterElectricBox::QUEST_ID);
  auto quest = quests->GetQuestData(OnTriggerEnterElectricBox::QUEST_ID);
  ASSERT_NE(quest, nullptr);
  const int progressBefore = quest->CurrentProgress;

  // A PC standing in the café when the power goes.
  ComputerSetScript* set = BuildPc({0, 0, 5}).set;
  ASSERT_TRUE(set && set->IsMade);

  OpenDuringACut();
  EXPECT_EQ(set->State(), PCState::MatiListrik);
  for (int i = 0; i < 4; ++i) {
    const char* c = COLOURS[i];
    Connect(c, c);
    EXPECT_TRUE(WireOf(c)->IsConnected()) << c;
    EXPECT_EQ(box->OnCount(), i + 1);
    EXPECT_EQ(gm->IsMatiLampu(), i < 3) << "after " << i + 1 << " connections";
  }
  EXPECT_NE(set->State(), PCState::MatiListrik) << "the set has its power again";
  EXPECT_EQ(quest->CurrentProgress, questStarted ? progressBefore + 1 : progressBefore);

  // Dragging a finished wire again changes nothing.
  Connect("Red", "Blue");
  EXPECT_EQ(box->OnCount(), 4);
  EXPECT_EQ(quest->CurrentProgress, questStarted ? progressBefore + 1 : progressBefore);
}

INSTANTIATE_TEST_SUITE_P(Quest, ElectricFixTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Started" : "NotStarted"; });

// A wrong terminal keeps the end where it was dropped, unconnected and counting nothing; the
// next drag takes it on from there. Dropped on nothing, an end springs back.
TEST_F(ElectricTest, AWrongTerminalKeepsTheEndLooseAndNothingSpringsItBack) {
  OpenDuringACut();
  Wire* red = WireOf("Red");
  const Vector3 start = red->EndPosition();

  Connect("Red", "Blue");
  EXPECT_FALSE(red->IsConnected());
  EXPECT_FALSE(WireOf("Blue")->IsConnected());
  EXPECT_EQ(box->OnCount(), 0);
  EXPECT_LT(glm::length(Vector2(EndOnScreen(red) - ScreenCentre(TerminalOf("Blue")))), 2.0f)
      << "the end lies on the blue terminal";

  Connect("Red", "Red");
  EXPECT_TRUE(red->IsConnected()) << "taken on from the wrong terminal to its own";
  EXPECT_EQ(box->OnCount(), 1);

  Wire* green = WireOf("Green");
  const Vector3 greenStart = green->EndPosition();
  Vector2 board = ScreenCentre(box->WireLeftPanel->parent()->gameObject()->GetComponent<RectTransform>());
  Drag(green, board);
  EXPECT_FALSE(green->IsConnected());
  EXPECT_LT(Apart(green->EndPosition(), greenStart), 1e-3f) << "dropped on the bare board it springs back";
  EXPECT_GT(Apart(start, red->EndPosition()), 1.0f);
}

// Each opening during a cut starts the puzzle again: lamps off, ends back at their start, the
// count from zero; four new connections are still needed.
TEST_F(ElectricTest, ReopeningDuringACutRestartsTheWires) {
  OpenDuringACut();
  Vector3 starts[4];
  for (int i = 0; i < 4; ++i) starts[i] = WireOf(COLOURS[i])->EndPosition();
  Connect("Red", "Red");
  Connect("Blue", "Blue");
  Connect("Yellow", "Green");
  ASSERT_EQ(box->OnCount(), 2);

  PressInteract();
  EXPECT_FALSE(box->IsOpen());
  PressInteract();
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->OnCount(), 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(COLOURS[i]);
    EXPECT_FALSE(WireOf(COLOURS[i])->IsConnected());
    EXPECT_LT(Apart(WireOf(COLOURS[i])->EndPosition(), starts[i]), 1e-3f);
  }
  Connect("Red", "Red");
  Connect("Blue", "Blue");
  Connect("Yellow", "Yellow");
  EXPECT_TRUE(gm->IsMatiLampu()) << "three of four after the restart";
  Connect("Green", "Green");
  EXPECT_FALSE(gm->IsMatiLampu());
}

// The power brought back some other way (the electrician) while the puzzle stood half done
// on the open panel (closing during a cut would have restarted it):
// finishing it later must not switch the power "on" again, which would send every seated
// customer away, nor count the quest.
TEST_F(ElectricTest, FinishingThePuzzleAfterThePowerIsBackEndsNothing) {
  QuestManager::Instance()->StartQuest(OnTriggerEnterElectricBox::QUEST_ID);
  auto quest = QuestManager::Instance()->GetQuestData(OnTriggerEnterElectricBox::QUEST_ID);
  const int progressBefore = quest->CurrentProgress;
  OpenDuringACut();
  Connect("Red", "Red");
  Connect("Blue", "Blue");
  gm->SetIsMatiLampu(false);
  int powerOn = 0;
  gm->OnMatiLampuNyala.AddListener([&] { ++powerOn; });
  PressInteract();
  PressInteract();
  ASSERT_TRUE(box->IsOpen());
  EXPECT_TRUE(WireOf("Red")->IsConnected()) << "no cut, so the puzzle was not restarted";
  Connect("Yellow", "Yellow");
  Connect("Green", "Green");
  EXPECT_EQ(box->OnCount(), 4);
  EXPECT_EQ(powerOn, 0);
  EXPECT_EQ(quest->CurrentProgress, progressBefore);
}

// The console's box command: locked before a cut, then open, wires dragged by name, the state.
TEST_F(ElectricTest, BoxCommandDragsWiresByName) {
  std::vector<std::string> lines;
  Console console(*world);
  console.output = [&](const std::string& l) { lines.push_back(l); };
  RegisterGameCommands(console);
  auto run = [&](const char* line) {
    lines.clear();
    console.Execute(line);
    return lines.empty() ? std::string("(nothing)") : lines.back();
  };
  EXPECT_EQ(run("box open"), "error: the box opens only after a power cut");
  EXPECT_EQ(run("box wire Red Red"), "error: the box is not open");
  gm->SetIsMatiLampu(true);
  ASSERT_TRUE(StandAtBox());
  EXPECT_EQ(run("box open"), "box open power=off connected=0/4 Red=off Blue=off Yellow=off Green=off");
  EXPECT_TRUE(player->IsDisableFirstPerson) << "opened through the player's own interaction";
  EXPECT_EQ(run("box wire Red Blue"), "wire Red Blue loose");
  EXPECT_EQ(run("box wire Red Red"), "wire Red Red connected");
  EXPECT_EQ(run("box wire Pink Red"), "error: no wire Pink");
  EXPECT_EQ(run("box wire Blue Pink"), "error: no terminal Pink");
  for (const char* c : {"Blue", "Yellow", "Green"}) run((std::string("box wire ") + c + " " + c).c_str());
  EXPECT_EQ(run("box"), "box open power=on connected=4/4 Red=on Blue=on Yellow=on Green=on");
  EXPECT_EQ(run("box close"), "box closed power=on connected=4/4 Red=on Blue=on Yellow=on Green=on");
  EXPECT_FALSE(player->IsDisableFirstPerson);
}

// However the boot shuffled them, no two wires and no two terminals share a place.
TEST_F(ElectricTest, TheShuffledColumnsKeepOnePlaceEach) {
  for (Transform* column : {box->WireLeftPanel.Get(), box->WireRightPanel.Get()}) {
    std::vector<Vector3> places;
    for (Transform* child : column->children()) places.push_back(Wire::PanelPosition(child));
    ASSERT_EQ(places.size(), 4u);
    for (size_t i = 0; i < places.size(); ++i)
      for (size_t j = i + 1; j < places.size(); ++j) EXPECT_GT(Apart(places[i], places[j]), 1.0f);
  }
}

}  // namespace
}  // namespace nk::test
