// The console: words and quotes, get/set/call over the field tables, and wait pacing.
#include <gtest/gtest.h>

#include <sstream>

#include "core/scene_instance.h"
#include "platform/app/app_services.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "support/test_world.h"

namespace nk {
namespace {

enum class Mood { Calm, Angry };
NK_DESCRIBE_ENUM(Mood, Calm, Angry)

class Till : public SceneInstance<Till> {
  NK_COMPONENT(Till)
 public:
  float Money() const { return money_; }
  void SetMoney(float v) { money_ = v; }
  int opened = 0;
  Mood mood = Mood::Calm;
  void Open() { ++opened; }
  void Add(float v) { money_ += v; }
  static void Reflect(TypeBuilder<Till>& t) {
    t.Property("Money", &Till::Money, &Till::SetMoney);
    t.Default("mood", &Till::mood);
    t.Method("Open", &Till::Open);
    t.Method("Add", &Till::Add);
  }

 private:
  float money_ = 0;
};
NK_REGISTER_COMPONENT(Till)

class ConsoleTest : public test::WorldTest {
 protected:
  ConsoleTest() : console(*world) {
    console.output = [this](const std::string& l) { lines.push_back(l); };
    RegisterPlatformCommands(console);
    app::ClearQuitRequest();
  }
  std::string Run(const std::string& line) {
    lines.clear();
    console.Execute(line);
    return lines.empty() ? "" : lines.back();
  }
  Console console;
  std::vector<std::string> lines;
};

TEST_F(ConsoleTest, TokenizeKeepsQuotedNamesTogether) {
  auto w = Console::Tokenize(R"(get "Cafe Room/Desk".enabled  now)");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], R"("Cafe Room/Desk".enabled)");
}

TEST_F(ConsoleTest, GetSetCallByInstanceTypeAndByPath) {
  GameObject* room = GameObject::Create("Cafe Room");
  GameObject* desk = GameObject::Create("Desk", room->transform());
  Till* till = desk->AddComponent<Till>();
  EXPECT_EQ(Run("set Till.Money 1500"), "Till.Money 1500");
  EXPECT_FLOAT_EQ(till->Money(), 1500);
  EXPECT_EQ(Run("get Till.Money"), "Till.Money 1500");
  EXPECT_EQ(Run(R"(set "Cafe Room/Desk".mood Angry)"), "Cafe Room/Desk.mood Angry");
  EXPECT_EQ(till->mood, Mood::Angry);
  EXPECT_EQ(Run(R"(get "Cafe Room/Desk".Till.mood)"), "Cafe Room/Desk.Till.mood Angry");
  EXPECT_EQ(Run("call Till.Open"), "called Till.Open");
  EXPECT_EQ(Run("call Till.Add 2.5"), "called Till.Add");
  EXPECT_EQ(till->opened, 1);
  EXPECT_FLOAT_EQ(till->Money(), 1502.5f);
  EXPECT_EQ(Run(R"(set "Cafe Room".active false)"), "Cafe Room.active false");
  EXPECT_FALSE(desk->activeInHierarchy());
}

TEST_F(ConsoleTest, ErrorsAreOneLine) {
  GameObject::Create("Desk")->AddComponent<Till>();
  struct Case {
    const char* line;
    const char* starts;
  } cases[] = {
      {"get Nowhere.x", "error: no instance or object 'Nowhere'"},
      {"get Till.nothing", "error: Till has no member nothing"},
      {"set Till.mood Furious", "error: not a value of Mood"},
      {"call Till.Add", "error: Till.Add needs an argument"},
      {"call Till.Add lots", "error: expected a number"},
      {"get Till", "error: expected PATH.member"},
      {"frobnicate", "error: unknown command 'frobnicate'"},
  };
  for (const auto& c : cases) {
    std::string out = Run(c.line);
    EXPECT_EQ(out.rfind(c.starts, 0), 0u) << c.line << " -> " << out;
    EXPECT_EQ(lines.size(), 1u);
  }
}

TEST_F(ConsoleTest, WaitRunsItsFramesWhateverTheTimeScale) {
  std::istringstream script("timescale 0\nwait 0.5\necho after\nquit\n");
  ConsoleScript runner(console, script);
  world->onInputPhase = [&] { runner.OnInputPhase(); };
  int64_t start = world->time().frameCount;
  int64_t echoedAt = -1;
  while (!app::QuitRequested() && world->time().frameCount < start + 100) {
    world->Step(1.0f / 60.0f);
    if (echoedAt < 0 && !lines.empty() && lines.back() == "after") echoedAt = world->time().frameCount;
  }
  // The wait is issued in frame 1, so 30 frames later the echo runs at the start of frame 31.
  EXPECT_EQ(echoedAt - start, 31);
  EXPECT_TRUE(app::QuitRequested());
  EXPECT_FLOAT_EQ(world->time().timeScale, 0.0f);
}

TEST(AppServicesTest, OnlyWebAddressesAreHandedOn) {
  EXPECT_TRUE(app::IsOpenableURL("https://www.youtube.com/@netkafe"));
  EXPECT_FALSE(app::IsOpenableURL("file:///etc/passwd"));
  EXPECT_FALSE(app::IsOpenableURL("https://x.example/ ; rm -rf ~"));
  EXPECT_FALSE(app::IsOpenableURL("--help"));
}

}  // namespace
}  // namespace nk
