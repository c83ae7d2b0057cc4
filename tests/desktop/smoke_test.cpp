// The built `netkafe` program, run with no display at all (SDL's offscreen driver) and a console
// script: it draws the demo scene (the screenshot is a picture, not one flat colour), a click
// on the UI button through the window's pointer path runs the button's persistent calls (the
// status text changes, the cash sound plays into SDL's disk audio file); and the headless game
// still runs as before, also when there is no display. The café plays through the same paths
// as a person's devices: keys held to walk, mouse look, the operator's screen from the desk
// with the cursor free, the shop opened by a click, a virtual gamepad plugged in to leave the
// desk, and wires of the electricity box dragged with the mouse; the head-bob setting applied.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_world.h"

extern char** environ;

namespace nk {
namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the program with the test's environment minus any display and sanitizer settings,
// plus `extra`; kills it if it runs past the time limit. When `termWhen` is given, the program
// gets a SIGTERM once its output so far satisfies it.
Result Start(const std::vector<std::string>& args, const std::vector<std::string>& extra, const fs::path& dir,
             const std::function<bool(const std::string&)>& termWhen = {}, int seconds = 120) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool drop = false;
    for (const char* k : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_", "LSAN_OPTIONS=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME="})
      drop = drop || v.rfind(k, 0) == 0;
    // A variable the caller sets itself replaces the inherited one.
    for (const std::string& x : extra)
      drop = drop || (x.find('=') != std::string::npos && v.rfind(x.substr(0, x.find('=') + 1), 0) == 0);
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) v += ":detect_leaks=0";  // Mesa's own allocations
    if (!drop) env.push_back(v);
  }
  env.push_back("LSAN_OPTIONS=detect_leaks=0");
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{NK_NETKAFE_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Result r;
  int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    r.err = std::string("cannot start: ") + std::strerror(rc);
    return r;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  bool termSent = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (termWhen && !termSent && termWhen(ReadAll(out))) {
      kill(pid, SIGTERM);
      termSent = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.err = "timed out\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadAll(out);
  r.err += ReadAll(err);
  return r;
}

bool HasLine(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l == line) return true;
  return false;
}

class SmokeTest : public ::testing::Test {
 protected:
  test::TempDataDir data;
  fs::path dir = data.path();
  fs::path Script(const std::string& text) {
    fs::path p = dir / "script.txt";
    std::ofstream(p) << text;
    return p;
  }
};

TEST_F(SmokeTest, DemoDrawsAndItsButtonWorksThroughThePointer) {
  fs::path shot = dir / "shot.png", audio = dir / "audio.raw";
  fs::path script = Script(
      "wait 1\n"
      "get HUD/Panel/Status.text\n"
      "click HUD/OpenButton\n"
      "wait 0.5\n"
      "get HUD/Panel/Status.text\n"
      "screenshot " + shot.string() + "\n"
      "wait 0.1\n"
      "quit\n");
  Result r = Start({"--scene", "Demo", "--size", "960x540", "--exec", script.string()},
                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(HasLine(r.out, "HUD/Panel/Status.text Closed")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "HUD/Panel/Status.text Open for business!")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "screenshot " + shot.string())) << r.out;

  // A rendered scene: many colours, and the sky above differs from the floor below.
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << r.out << r.err;
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 540);
  std::set<int> colours;
  double sum = 0, sumSq = 0;
  for (int i = 0; i < w * h; i += 7) {
    const unsigned char* p = px + i * 3;
    colours.insert(p[0] >> 3 << 10 | p[1] >> 3 << 5 | p[2] >> 3);
    double lum = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    sum += lum;
    sumSq += lum * lum;
  }
  double count = static_cast<double>((w * h + 6) / 7);
  double spread = std::sqrt(sumSq / count - (sum / count) * (sum / count));
  auto at = [&](int x, int y) { return px + (y * w + x) * 3; };
  const unsigned char *sky = at(w / 2, 4), *floor = at(w / 2, h * 3 / 4);
  int skyVsFloor = std::abs(sky[0] - floor[0]) + std::abs(sky[1] - floor[1]) + std::abs(sky[2] - floor[2]);
  stbi_image_free(px);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(spread, 20.0);
  EXPECT_GT(skyVsFloor, 60);

  // The button's sound went out: the disk driver's file holds loud samples after the click.
  std::string raw = ReadAll(audio);
  ASSERT_GT(raw.size(), 44100u * 8u / 2u) << "less than half a second of sound";
  float peak = 0;
  for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
    float s;
    std::memcpy(&s, raw.data() + i, 4);
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_GT(peak, 0.3f);
}

// The player's pose from a "player view" line: the position's z and the yaw.
struct Pose {
  bool found = false;
  std::string view;
  float z = 0, yaw = 0;
};
std::vector<Pose> Poses(const std::string& out) {
  std::vector<Pose> poses;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("player view ", 0) != 0) continue;
    Pose p;
    p.view = l.substr(12, l.find(' ', 12) - 12);
    float x = 0, y = 0;
    size_t at = l.rfind("| at ");
    p.found = at != std::string::npos && std::sscanf(l.c_str() + at, "| at %f %f %f yaw %f", &x, &y, &p.z, &p.yaw) == 4;
    poses.push_back(p);
  }
  return poses;
}

TEST_F(SmokeTest, CafePlaysThroughKeysMousePadAndPointer) {
  fs::path shot = dir / "cafe.png";
  fs::path script = Script(
      "seed 11\n"
      "settings headBob false\n"
      "get Player/Eye.HeadBob.bobbing\n"
      "wait 1\n"
      "player view\n"
      "hold W 1\n"
      "wait 1.2\n"
      "player view\n"
      "look 300 0 0.2\n"
      "wait 0.4\n"
      "player view\n"
      "player at -4.6 0 1.2 0 10\n"
      "wait 0.2\n"
      "press E\n"
      "wait 0.5\n"
      "player view\n"
      "click OperatorScreen/Panel/ShopButton\n"
      "wait 0.5\n"
      "ui\n"
      "click Shop/Panel/CloseButton\n"
      "wait 0.3\n"
      "pad connect\n"
      "wait 0.2\n"
      "pad press X\n"
      "wait 0.5\n"
      "player view\n"
      "incident power\n"
      "player at 5.0 0 5.0\n"
      "player aim 5.93 1.4 5.0\n"
      "wait 0.3\n"
      "press E\n"
      "wait 0.5\n"
      "player view\n"
      "drag ElectricBox/WiringPanel/Board/Left/Red/End ElectricBox/WiringPanel/Board/Right/Red/Terminal\n"
      "wait 0.6\n"
      "drag ElectricBox/WiringPanel/Board/Left/Blue/End ElectricBox/WiringPanel/Board/Right/Yellow/Terminal\n"
      "wait 0.6\n"
      "box\n"
      "screenshot " + shot.string() + "\n"
      "wait 0.1\n"
      "quit\n");
  Result r = Start({"--scene", "Cafe", "--size", "960x540", "--exec", script.string()},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

  // A comfort setting reaches the player it is for.
  EXPECT_TRUE(HasLine(r.out, "Player/Eye.HeadBob.bobbing false")) << r.out;
  std::vector<Pose> poses = Poses(r.out);
  ASSERT_EQ(poses.size(), 6u) << r.out;
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(poses[i].found && poses[i].view == "walking") << r.out;
  // W held: forward (+z) by more than a metre, short of the back wall; no turning from keys.
  EXPECT_GT(poses[1].z - poses[0].z, 1.0f) << r.out;
  EXPECT_LT(poses[1].z, 10.0f) << r.out;
  EXPECT_NEAR(poses[1].yaw, poses[0].yaw, 0.01f);
  // Mouse to the right turns right and walks nowhere.
  EXPECT_GT(poses[2].yaw - poses[1].yaw, 5.0f) << r.out;
  EXPECT_NEAR(poses[2].z, poses[1].z, 0.05f);
  // E at the desk: the operator's screen, whose Shop button the pointer clicked open.
  EXPECT_EQ(poses[3].view, "operator") << r.out;
  EXPECT_NE(r.out.find("\n  Image Shop/Panel ["), std::string::npos) << r.out;
  // The pad's X (interact) leaves the desk again.
  EXPECT_EQ(poses[4].view, "walking") << r.out;
  // The box's panel frees the cursor; one wire dragged to its own terminal, one to a wrong one.
  EXPECT_EQ(poses[5].view, "panel") << r.out;
  EXPECT_TRUE(HasLine(r.out, "box open power=off connected=1/4 Red=on Blue=off Yellow=off Green=off")) << r.out;

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << r.out << r.err;
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 5) colours.insert(px[i * 3] >> 3 << 10 | px[i * 3 + 1] >> 3 << 5 | px[i * 3 + 2] >> 3);
  stbi_image_free(px);
  EXPECT_GT(colours.size(), 20u) << "the wiring panel over the café should not be a few flat colours";
}

// A rewarded ad from the operator's screen covers the window as the stand-in's card; Enter
// skips it (no reward), and one that runs to its end pays.
TEST_F(SmokeTest, AShownAdIsACardThatEnterSkips) {
  fs::path script = Script(
      "seed 11\n"
      "wait 0.5\n"
      "ads ready all true\n"
      "player at -4.6 0 1.2 0 10\n"
      "wait 0.2\n"
      "press E\n"
      "wait 0.5\n"
      "click OperatorScreen/Panel/FreeMoneyButton\n"
      "wait 0.2\n"
      "ads\n"
      "press Enter\n"
      "wait 0.2\n"
      "ads\n"
      "money\n"
      "ads ready all true\n"
      "press E\n"
      "wait 0.3\n"
      "press E\n"
      "wait 0.5\n"
      "click OperatorScreen/Panel/FreeMoneyButton\n"
      "wait 0.2\n"
      "ads result finished\n"
      "wait 0.2\n"
      "money\n"
      "quit\n");
  Result r = Start({"--scene", "Cafe", "--size", "960x540", "--exec", script.string()},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  size_t shown = r.out.find("ads on showing=MoneyRewarded");
  size_t skipped = r.out.find("ads on showing=none", shown);
  ASSERT_NE(shown, std::string::npos) << r.out;
  ASSERT_NE(skipped, std::string::npos) << "Enter on the card skips the ad\n" << r.out;
  size_t unpaid = r.out.find("money 75000", skipped);
  EXPECT_NE(unpaid, std::string::npos) << "a skipped ad pays nothing\n" << r.out;
  EXPECT_NE(r.out.find("money 2575000", unpaid), std::string::npos) << r.out;
}

// However the window is left, the save is written on the way out: the next start (headless
// here) finds the clock where the session left it, an hour that only the leaving saved.
TEST_F(SmokeTest, EveryWayOfLeavingTheWindowWritesTheSave) {
  struct Case {
    const char* name;
    std::string script;
    bool term;
  };
  const std::string start = "wait 0.5\ntime 13\nwait 0.2\n";
  const Case cases[] = {
      {"quit", start + "time 16\nquit\n", false},
      {"SIGTERM (as closing the window: both are SDL's quit event)", start + "time 16\necho ready\n", true},
      // Paused, the clock stands: the menu's button saves the hour set after the menu opened;
      // the main menu's Quit then leaves.
      {"Save & Main Menu, then Quit",
       start + "press Escape\nwait 0.3\ntime 16\nclick PauseMenu/Panel/MainMenuButton\nwait 2\nmenu\n"
               "click MainMenu/Side/ExitButton\nwait 5\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataDir saves;
    fs::path script = Script(c.script);
    auto ready = [](const std::string& out) { return out.find("ready\n") != std::string::npos; };
    Result run = Start({"--scene", "Cafe", "--size", "640x360", "--exec", script.string()},
                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir,
                       c.term ? std::function<bool(const std::string&)>(ready) : nullptr);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_TRUE(HasLine(run.out, "time 16:00 day")) << run.out;
    if (c.script.find("MainMenuButton") != std::string::npos) {
      EXPECT_TRUE(HasLine(run.out, "menu scene=MainMenu panels=none")) << "back at the main menu\n" << run.out;
    }

    Result next = Start({"--headless", "--exec", Script("wait 0.1\ntime\nquit\n").string()}, {}, dir);
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_NE(next.out.find("time 16:0"), std::string::npos) << next.out;
  }
}

// The README's first game through the window's input (tests/desktop/scripts/playtest.txt), once
// in each language, both at once: every "ui language" check along the way finds each text on
// the screen in the chosen language; with the pause menu up E at the desk opens nothing, and
// after it does; the pad's D-pad draws the focus frame in the shop and B closes the shop; the
// six parts become PC 1 and the first customer's package is accepted.
TEST_F(SmokeTest, FirstGamePlaysThroughInBothLanguages) {
  std::ifstream in(NK_PLAYTEST_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty()) << NK_PLAYTEST_SCRIPT;
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
  };
  struct Run {
    std::string lang;
    fs::path dir;
    std::future<Result> result;
  };
  std::vector<Run> runs;
  for (const char* lang : {"en", "id"}) {
    Run r{lang, dir / lang, {}};
    fs::create_directories(r.dir / "shots");
    // The low quality level: the words are what is checked, and it draws faster.
    std::string script = "settings quality 0\n" + replaced(replaced(text.str(), "LANG", lang), "shots/", (r.dir / "shots").string() + "/");
    fs::path file = r.dir / "script.txt";
    std::ofstream(file) << script;
    fs::path where = r.dir;
    r.result = std::async(std::launch::async, [file, where] {
      return Start({"--scene", "Warnet", "--size", "960x540", "--exec", file.string()},
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "NETKAFE_DATA_DIR=" + (where / "data").string()},
                   where, {}, 280);
    });
    runs.push_back(std::move(r));
  }
  for (Run& run : runs) {
    SCOPED_TRACE(run.lang);
    Result r = run.result.get();
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::istringstream lines(r.out);
    int checks = 0;
    std::vector<std::string> views, money, shop;
    std::string lastShot;  // where in the game a check fails
    for (std::string l; std::getline(lines, l);) {
      if (l.rfind("screenshot ", 0) == 0) lastShot = l;
      if (l.rfind("ui language ", 0) == 0) {
        ++checks;
        EXPECT_EQ(l.rfind("ui language " + run.lang + " texts ", 0), 0u) << l;
        EXPECT_EQ(l.find(" texts 0 "), std::string::npos) << "nothing drawn? " << l << " after " << lastShot;
        EXPECT_EQ(l.substr(l.size() - 8), " other 0") << l << " after " << lastShot;
      }
      if (l.find("not in the chosen language") != std::string::npos) ADD_FAILURE() << l << " after " << lastShot;
      if (l.rfind("player view ", 0) == 0) views.push_back(l.substr(12, l.find(' ', 12) - 12));
      if (l.rfind("money ", 0) == 0) money.push_back(l.substr(6));
      if (l.rfind("shop ", 0) == 0) shop.push_back(l);
    }
    EXPECT_GE(checks, 8) << r.out;
    // Paused, E at the desk left the view walking; resumed, E opened the operator's screen.
    ASSERT_GE(views.size(), 2u) << r.out;
    EXPECT_EQ(views[0], "walking") << r.out;
    EXPECT_EQ(views[1], "operator") << r.out;
    ASSERT_EQ(shop.size(), 1u) << r.out;
    EXPECT_EQ(shop[0].rfind("shop hidden", 0), 0u) << "the pad's B closes the shop: " << shop[0];
    EXPECT_TRUE(HasLine(r.out, "pc 1 state=Standby bonus=0 customer=none angry=0")) << r.out;
    // The purchases came off the money, and the first customer's package was accepted with a click
    // (whether it then pays or runs off is the customer's own draw).
    ASSERT_GE(money.size(), 3u) << r.out;
    EXPECT_EQ(money[0], "75000");
    EXPECT_LT(std::stof(money[2]), 10000.0f) << r.out;
    EXPECT_NE(r.out.find("\nentry PC #1 time "), std::string::npos) << "accepted: its time runs\n" << r.out;
    // The focus frame drawn in the shop: its colour shows after the D-pad, not before.
    auto framePixels = [&](const char* shot) {
      int w = 0, h = 0, n = 0;
      unsigned char* px = stbi_load((run.dir / "shots" / (run.lang + shot)).c_str(), &w, &h, &n, 3);
      if (!px) return -1;
      int count = 0;
      for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + i * 3;
        if (std::abs(p[0] - 255) < 12 && std::abs(p[1] - 209) < 12 && std::abs(p[2] - 51) < 14) ++count;
      }
      stbi_image_free(px);
      return count;
    };
    int before = framePixels("-05-bought.png"), after = framePixels("-06-pad-focus.png");
    ASSERT_GE(before, 0);
    EXPECT_GT(after, before + 300) << "no focus frame drawn after the D-pad";
  }
}

// The program starts at the main menu, which plays its music; Play (pressed with the pad's A
// after a D-pad move, as a pad-only player would) loads the café; with --autoplay the bot starts
// straight in the café, past the menu.
TEST_F(SmokeTest, TheProgramStartsAtTheMainMenuAndAutoplayInTheCafe) {
  fs::path script = Script(
      "wait 1\n"
      "menu\n"
      "pad connect\n"
      "wait 0.3\n"
      "pad press DpadDown\n"
      "wait 0.3\n"
      "pad press A\n"
      "wait 4\n"
      "menu\n"
      "quit\n");
  Result r = Start({"--size", "960x540", "--exec", script.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(HasLine(r.out, "menu scene=MainMenu panels=none")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "menu scene=Warnet panels=none")) << r.out;

  fs::path bot = Script("wait 1\nmenu\nquit\n");
  Result a = Start({"--autoplay", "--size", "960x540", "--exec", bot.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir);
  ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
  EXPECT_TRUE(HasLine(a.out, "menu scene=Warnet panels=none")) << a.out;
}

// The menus with the pad alone (tests/desktop/scripts/menu_pad_walk.txt): the D-pad reaches
// every control of the main menu, the delete confirmation, the settings panel's three pages and
// the pause menu, A uses them (B closes and cancels), and the main menu's Quit leaves.
TEST_F(SmokeTest, PadAloneReachesEveryMenuControl) {
  // Beside the play-test's script.
  const std::string walk = (fs::path(NK_PLAYTEST_SCRIPT).parent_path() / "menu_pad_walk.txt").string();
  Result r = Start({"--size", "1280x720", "--exec", walk}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir, {}, 240);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("the game did not quit"), std::string::npos) << "Quit, pressed with A, leaves";
  std::set<std::string> focused;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);)
    if (size_t at = l.find(" focus="); at != std::string::npos) focused.insert(l.substr(at + 7));
  std::vector<std::string> controls = {"MainMenu/Side/PlayButton", "MainMenu/Side/SettingsButton", "MainMenu/Side/DeleteButton",
                                       "MainMenu/Side/ExitButton", "MainMenu/DeleteConfirm/Box/ConfirmButton",
                                       "MainMenu/DeleteConfirm/Box/CancelButton", "PauseMenu/Panel/ResumeButton",
                                       "PauseMenu/Panel/SettingsButton", "PauseMenu/Panel/MainMenuButton"};
  for (const char* c : {"CloseButton", "Tabs/TabGame", "Tabs/TabKeys", "Tabs/TabScreen", "GamePage/Music/Button",
                        "GamePage/Effects/Button", "GamePage/Language/Button", "GamePage/LowGraphics/Button",
                        "GamePage/Sensitivity/Minus", "GamePage/Sensitivity/Plus", "KeysPage/ResetButton"})
    controls.push_back(std::string("SettingsPanel/Panel/") + c);
  for (const char* a : {"MoveForward", "MoveBack", "MoveLeft", "MoveRight", "Jump", "Sprint", "Interact", "Throw", "Punch",
                        "Place", "RotatePos", "RotateNeg", "Pause", "Console", "Screenshot"})
    controls.push_back(std::string("SettingsPanel/Panel/KeysPage/") + a + "/KeyButton");
  for (const char* c : {"UiScale/Minus", "UiScale/Plus", "FieldOfView/Minus", "FieldOfView/Plus", "HeadBob/Button",
                        "InvertMouse/Button", "Fullscreen/Button", "Vsync/Button", "FrameCap/Minus", "FrameCap/Plus",
                        "PauseOnFocusLoss/Button", "MuteOnFocusLoss/Button"})
    controls.push_back(std::string("SettingsPanel/Panel/ScreenPage/") + c);
  for (const std::string& c : controls) EXPECT_TRUE(focused.count(c)) << c << " is never reached with the pad";
  EXPECT_TRUE(HasLine(r.out, "menu scene=Warnet panels=pause+settings page=GamePage focus=SettingsPanel/Panel/Tabs/TabGame"))
      << "the café's settings, from its pause menu";
}

// The keyboard alone (arrows and Enter) reaches the settings and turns low-graphics mode on, and
// the window then draws less: no shadows, one lamp, three quarters of the pixels, in the menu,
// in the café it leads to and from the next start on (the switch is kept in the save).
TEST_F(SmokeTest, KeyboardTurnsOnLowGraphicsAndTheWindowDrawsLessInBothScenes) {
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  fs::path script = Script(
      "wait 1\n"
      "quality\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "press Enter\n"
      "wait 0.5\n"
      "menu\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "hold DownArrow 0.05\n"
      "wait 0.15\n"
      "menu\n"
      "press Enter\n"
      "wait 0.3\n"
      "quality\n"
      "click SettingsPanel/Panel/CloseButton\n"
      "wait 0.6\n"
      "click MainMenu/Side/PlayButton\n"
      "wait 3\n"
      "menu\n"
      "quality\n"
      "quit\n");
  Result r = Start({"--size", "1280x720", "--exec", script.string()}, env, dir);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(HasLine(r.out, "quality 2 shadows on lamps 4 scale 1.00 view 1280x720")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "menu scene=MainMenu panels=settings page=GamePage focus=SettingsPanel/Panel/Tabs/TabGame")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "menu scene=MainMenu panels=settings page=GamePage focus=SettingsPanel/Panel/GamePage/LowGraphics/Button"))
      << r.out;
  EXPECT_TRUE(HasLine(r.out, "menu scene=Warnet panels=none")) << r.out;
  const std::string low = "quality 0 shadows off lamps 1 scale 0.75 view 960x540";
  size_t first = r.out.find(low);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(low, first + 1), std::string::npos) << "and in the café as well\n" << r.out;

  Result again = Start({"--size", "1280x720", "--exec", Script("wait 1\nquality\nquit\n").string()}, env, dir);
  ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
  EXPECT_TRUE(HasLine(again.out, low)) << "the next start's menu\n" << again.out;
}

TEST_F(SmokeTest, HeadlessRunsAsBeforeWithOrWithoutADisplay) {
  fs::path script = Script("echo still here\nseed 9\nquit\n");
  Result asked = Start({"--headless", "--exec", script.string()}, {"SDL_VIDEODRIVER=offscreen"}, dir);
  ASSERT_EQ(asked.exitCode, 0) << asked.out << asked.err;
  EXPECT_TRUE(HasLine(asked.out, "still here")) << asked.out;
  EXPECT_TRUE(HasLine(asked.out, "seed 9"));
  EXPECT_EQ(asked.err.find("no display"), std::string::npos);

  // No display: a note, then the same headless game (the window's own options left out).
  Result fallback = Start({"--windowed", "--scene", "Demo", "--exec", script.string()}, {}, dir);
  ASSERT_EQ(fallback.exitCode, 0) << fallback.out << fallback.err;
  EXPECT_TRUE(HasLine(fallback.out, "still here")) << fallback.out;
  EXPECT_NE(fallback.err.find("no display"), std::string::npos) << fallback.err;

  Result version = Start({"--version"}, {}, dir);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("netkafe ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace nk
