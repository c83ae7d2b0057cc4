// Whole scenes by name: at once (switching at the next frame) or over several frames with
// rising progress and held activation; the previous scene goes, the persistent scene stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_registry.h"
#include "scene/scene_fixture.h"

namespace nk::test {
namespace {

// In the scene being replaced: notes whether anything of the new scene was awake when it went.
class Leaver : public Component {
  NK_COMPONENT(Leaver)
 public:
  int* awakeAtDestroy = nullptr;
  void OnDestroy() override {
    *awakeAtDestroy = 0;
    for (SceneProbe* p : gameObject()->world()->FindObjectsOfType<SceneProbe>(true)) *awakeAtDestroy += p->awakeCount;
  }
};

class SceneManagerTest : public SceneDataTest {
 protected:
  void SetUp() override {
    ContentLoader content(*world);
    content.AddDataFolder(TestData());
    LoadResult r = content.Load();
    ASSERT_TRUE(r.ok()) << r.Text();
    manager().SetDataRoot(TestData());
    manager().onSceneLoaded.Add([this](Scene* s) { loaded.push_back(s); });
    old = GameObject::Create("Old");
    keeper = GameObject::Create("Keeper");
    world->MoveToScene(keeper.Get(), world->PersistentScene());
  }
  SceneManager& manager() { return world->Service<SceneManager>(); }
  // Steps frames until the load is done, recording its progress at every frame.
  std::vector<float> RunLoad(const std::shared_ptr<SceneLoadOperation>& op, int maxFrames = 200) {
    std::vector<float> seen;
    for (int i = 0; i < maxFrames && !op->isDone(); ++i) {
      Frames(1);
      seen.push_back(op->progress());
      if (!op->isDone()) {
        EXPECT_EQ(world->FindByPath("Hall"), nullptr) << "visible before activation";
        EXPECT_TRUE(old) << "previous scene gone before activation";
      }
    }
    return seen;
  }
  std::vector<Scene*> loaded;
  Ref<GameObject> old, keeper;
};

TEST_F(SceneManagerTest, LoadSceneBuildsAtOnceAndSwitchesAtTheNextFrame) {
  Scene* s = manager().LoadScene("ProbeRoom");
  ASSERT_NE(s, nullptr) << manager().lastResult().Text();
  EXPECT_FALSE(s->isLive());
  EXPECT_EQ(world->FindByPath("Room"), nullptr);
  EXPECT_TRUE(old);

  Frames(1);
  EXPECT_TRUE(s->isLive());
  EXPECT_EQ(world->ActiveScene(), s);
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], s);
  auto* desk = Find<SceneProbe>("Room/Desk");
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->awakeCount, 1);
  EXPECT_EQ(desk->target.Get(), world->FindByPath("Room/CrateB/Lid"));
  EXPECT_EQ(desk->prefab.Get(), world->Service<TemplateRegistry>().Find("ProbeCrate"));
  for (const char* crate : {"Room/CrateA", "Room/CrateB"}) {
    auto* p = Find<SceneProbe>(crate);
    ASSERT_NE(p, nullptr) << crate;
    EXPECT_EQ(p->target.Get(), world->FindByPath(std::string(crate) + "/Lid"));
    EXPECT_EQ(p->item->id(), "probe-crate");
  }
  EXPECT_NE(world->LoadResource("Managers/ProbeCrate"), nullptr);
}

TEST_F(SceneManagerTest, ThePreviousSceneIsGoneBeforeTheNewOneWakes) {
  // A scene's managers register when they wake and clear the slot when destroyed, so the old
  // ones must go first or they would clear the new ones' registrations.
  int awakeAtDestroy = -1;
  old->AddComponent<Leaver>()->awakeAtDestroy = &awakeAtDestroy;
  ASSERT_NE(manager().LoadScene("ProbeRoom"), nullptr);
  Frames(1);
  EXPECT_EQ(awakeAtDestroy, 0);
  EXPECT_EQ(Find<SceneProbe>("Room/Desk")->awakeCount, 1);
}

TEST_F(SceneManagerTest, SwitchingAgainUnloadsThePreviousScene) {
  ASSERT_NE(manager().LoadScene("ProbeRoom"), nullptr);
  Frames(1);
  Ref<SceneProbe> desk = Find<SceneProbe>("Room/Desk");
  ASSERT_TRUE(desk);
  ASSERT_NE(manager().LoadScene("ProbeHall"), nullptr);
  Frames(1);
  EXPECT_FALSE(desk);
  EXPECT_NE(world->FindByPath("Hall/Seat3"), nullptr);
  EXPECT_EQ(world->ActiveScene()->name(), "ProbeHall");
  for (const auto& sc : world->scenes()) EXPECT_NE(sc->name(), "ProbeRoom");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheCurrentSceneAndNamesTheProblem) {
  size_t scenes = world->scenes().size();
  EXPECT_EQ(manager().LoadScene("ProbeBroken"), nullptr);
  EXPECT_TRUE(manager().lastResult().Mentions("scenes/ProbeBroken.json: Room/Desk: SceneProbe.target: reference 'Room/CrateZ'"))
      << manager().lastResult().Text();
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/ProbeBroken.json: Room/Desk"), 1);
  EXPECT_FALSE(manager().isLoading());
  Frames(2);
  EXPECT_TRUE(old);
  EXPECT_EQ(world->scenes().size(), scenes);
  EXPECT_TRUE(loaded.empty());
}

// A FIFO named like a data file read by path (a scene file, the layer table) is refused at once
// with its kind; reading it would wait for a writer forever and hang the start.
TEST_F(SceneManagerTest, AFifoInPlaceOfADataFileIsRefusedNotWaitedOn) {
  std::filesystem::create_directories(dataDir.path() / "data" / "scenes");
  const std::filesystem::path scene = dataDir.path() / "data" / "scenes" / "Piped.json";
  const std::filesystem::path layers = dataDir.path() / "data" / "layers.json";
  for (const auto& p : {scene, layers}) ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
  struct Case {
    std::filesystem::path fifo;
    std::function<std::string()> load;  // what the load said
  };
  const Case cases[] = {
      {scene, [&] { return SceneLoader::LoadFile(*world, scene).Text(); }},
      {layers, [&] { return LayerFile::Load(layers).Text(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo.filename().string());
    auto loading = std::async(std::launch::async, c.load);
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the load waits on the FIFO";
      const int unblock = ::open(c.fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (unblock >= 0) ::close(unblock);
      loading.wait();
      continue;
    }
    EXPECT_NE(loading.get().find(c.fifo.string() + " is a FIFO, not a regular file"), std::string::npos);
  }
  EXPECT_TRUE(old);
}

TEST_F(SceneManagerTest, SceneNamesStayInsideTheScenesFolder) {
  for (const char* name : {"", "../templates/ProbeCrate", "a/b", "..\\x", ".hidden", "Missing"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(manager().LoadScene(name), nullptr);
    EXPECT_EQ(manager().LoadSceneAsync(name), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
  }
  EXPECT_TRUE(old);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsRisingProgressAndActivatesOnce) {
  manager().SetObjectsPerFrame(5);
  auto op = manager().LoadSceneAsync("ProbeHall");
  ASSERT_NE(op, nullptr);
  std::vector<float> progress = RunLoad(op);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->result().Text();
  // 33 objects at 5 a frame, then the check: several frames, never going back.
  EXPECT_GE(progress.size(), 7u);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
  EXPECT_LT(progress.front(), 0.3f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);

  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(op->scene(), loaded[0]);
  EXPECT_FALSE(old);
  EXPECT_TRUE(keeper);
  for (int i = 0; i < 30; ++i) {
    auto* seat = Find<SceneProbe>("Hall/Seat" + std::to_string(i));
    ASSERT_NE(seat, nullptr) << i;
    EXPECT_EQ(seat->count, i);
    EXPECT_EQ(seat->awakeCount, 1) << i;
  }
  auto* sign = Find<SceneProbe>("Sign");
  EXPECT_EQ(sign->target.Get(), world->FindByPath("Hall/Seat29"));
  EXPECT_EQ(sign->partner.Get(), Find<SceneProbe>("Crate"));
  Frames(5);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(SceneManagerTest, HeldActivationWaitsUntilTheGameAllowsIt) {
  auto op = manager().LoadSceneAsync("ProbeRoom");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  Frames(30);
  EXPECT_TRUE(op->isReady());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(old);
  EXPECT_EQ(world->FindByPath("Room"), nullptr);
  EXPECT_TRUE(loaded.empty());

  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(old);
  ASSERT_NE(Find<SceneProbe>("Room/Desk"), nullptr);
  EXPECT_EQ(Find<SceneProbe>("Room/Desk")->awakeCount, 1);
}

TEST_F(SceneManagerTest, ASecondLoadWhileOneRunsIsRefused) {
  auto op = manager().LoadSceneAsync("ProbeHall");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(manager().LoadSceneAsync("ProbeRoom"), nullptr);
  EXPECT_EQ(manager().LoadScene("ProbeRoom"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "while ProbeHall is loading"), 2);
  RunLoad(op);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(world->FindByPath("Hall"), nullptr);
  EXPECT_EQ(world->FindByPath("Room"), nullptr);
}

TEST_F(SceneManagerTest, ABrokenBackgroundLoadFailsAndLeavesNoTrace) {
  size_t scenes = world->scenes().size();
  auto op = manager().LoadSceneAsync("ProbeBroken");
  ASSERT_NE(op, nullptr);
  RunLoad(op);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(op->result().Mentions("Room/Desk: SceneProbe.target")) << op->result().Text();
  EXPECT_EQ(world->scenes().size(), scenes);
  EXPECT_TRUE(old);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(manager().isLoading());
}

TEST_F(SceneManagerTest, TheFileMayBeParsedOnAWorkerThread) {
  manager().SetParseOnWorker(true);
  auto op = manager().LoadSceneAsync("ProbeHall");
  ASSERT_NE(op, nullptr);
  for (int i = 0; i < 5000 && !op->isDone(); ++i) {
    Frames(1);
    if (op->progress() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->result().Text();
  EXPECT_NE(world->FindByPath("Hall/Seat29"), nullptr);
}

TEST_F(SceneManagerTest, AWorldClosingMidLoadTakesTheHalfBuiltSceneDown) {
  manager().SetObjectsPerFrame(3);
  auto op = manager().LoadSceneAsync("ProbeHall");
  Frames(3);
  ASSERT_FALSE(op->isDone());
  world.reset();  // must neither leak nor touch freed objects (checked by the sanitizer build)
  EXPECT_FALSE(op->isDone());
}

}  // namespace
}  // namespace nk::test
