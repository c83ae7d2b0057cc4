// The command line: --headless hands everything over unchanged, no display falls back to the
// headless game without the window's own options, and bad values exit with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_options.h"

namespace nk::desktop {
namespace {

LaunchPlan Plan(std::vector<std::string> args, bool display = true) {
  args.insert(args.begin(), "netkafe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  LaunchPlan p = PlanLaunch(static_cast<int>(args.size()), argv.data(), display);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return p;
}

TEST(DesktopOptionsTest, HeadlessGetsEveryArgumentAsItIs) {
  LaunchPlan p = Plan({"--seed", "7", "--headless", "--exec", "run.txt"});
  EXPECT_EQ(p.mode, LaunchMode::Headless);
  EXPECT_EQ(p.headlessArgs, (std::vector<std::string>{"netkafe", "--seed", "7", "--headless", "--exec", "run.txt"}));
  EXPECT_TRUE(p.message.empty());
}

TEST(DesktopOptionsTest, WindowOptions) {
  LaunchPlan p = Plan({"--windowed", "--scene", "Demo", "--seed", "42", "--exec", "s.txt", "--size", "1600x900",
                       "--screenshot-after", "2.5", "shot.png"});
  ASSERT_EQ(p.mode, LaunchMode::Window);
  const DesktopOptions& o = p.options;
  EXPECT_TRUE(o.windowed);
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.execFile, "s.txt");
  EXPECT_EQ(o.width, 1600);
  EXPECT_EQ(o.height, 900);
  EXPECT_FLOAT_EQ(o.screenshotAfter, 2.5f);
  EXPECT_EQ(o.screenshotFile, "shot.png");
  EXPECT_FALSE(Plan({}).options.hasSeed);
}

// Without a display the window's options are dropped (and named) and the rest, the scene and
// the autoplay included, runs headless.
TEST(DesktopOptionsTest, NoDisplayRunsHeadlessWithoutTheWindowsOptions) {
  LaunchPlan p = Plan({"--windowed", "--seed", "3", "--scene", "Demo", "--exec", "s.txt", "--screenshot-after", "1",
                       "x.png", "--size", "800x600", "--autoplay", "--hours=2"},
                      false);
  EXPECT_EQ(p.mode, LaunchMode::Headless);
  EXPECT_EQ(p.headlessArgs, (std::vector<std::string>{"netkafe", "--headless", "--seed", "3", "--scene", "Demo", "--exec",
                                                      "s.txt", "--autoplay", "--hours=2"}));
  EXPECT_NE(p.message.find("no display"), std::string::npos);
  EXPECT_NE(p.message.find("--windowed"), std::string::npos);
  EXPECT_NE(p.message.find("--screenshot-after 1 x.png"), std::string::npos);
  EXPECT_NE(p.message.find("--size 800x600"), std::string::npos);
  EXPECT_EQ(p.message.find("--scene"), std::string::npos);
}

TEST(DesktopOptionsTest, HelpVersionAndBadValuesExit) {
  struct Case {
    std::vector<std::string> args;
    bool success;
  };
  const Case cases[] = {
      {{"--help"}, true},         {{"--version"}, true},           {{"--size", "big"}, false},
      {{"--size", "10x10"}, false}, {{"--seed", "many"}, false},   {{"--screenshot-after", "-1", "a.png"}, false},
      {{"--screenshot-after", "soon", "a.png"}, false},            {{"--no-such-flag"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    LaunchPlan p = Plan(c.args);
    EXPECT_EQ(p.mode, LaunchMode::Exit);
    EXPECT_EQ(p.exitCode == 0, c.success);
  }
}

}  // namespace
}  // namespace nk::desktop
