// The desktop settings file: values kept in range, damage never fatal and never destroying what
// the player wrote, bindings merged by action, and the console's one-setting edits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <sstream>

#include "desktop_settings.h"
#include "platform/app/app_paths.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DesktopSettingsTest : public test::WorldTest {
 protected:
  std::filesystem::path file = SettingsFile();
  void Write(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

// The file lives in the config folder, apart from the save; what is saved reads back the same.
TEST_F(DesktopSettingsTest, SavedSettingsReadBackTheSame) {
  EXPECT_EQ(file, app::ConfigPath() / "settings.json");
  EXPECT_NE(file.parent_path(), app::PersistentDataPath());
  DesktopSettings s;
  s.fullscreen = true;
  s.frameCap = 144;
  s.renderScale = 0.5f;
  s.uiScale = 1.25f;
  s.fieldOfView = 90;
  s.headBob = false;
  s.invertMouse = true;
  s.pauseOnFocusLoss = false;
  s.quality = 0;
  s.bindings.Rebind("Jump", Key::F);
  ASSERT_TRUE(SaveSettings(s, file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  EXPECT_EQ(LoadSettings(file), s);
  // No file at all: the defaults, quietly.
  std::filesystem::remove(file);
  EXPECT_EQ(LoadSettings(file), DesktopSettings{});
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Values out of range are clamped, wrong kinds and unknown keys skipped; each is reported and
// the rest of the file still counts.
TEST_F(DesktopSettingsTest, BadValuesAreClampedOrSkippedOneByOne) {
  struct Case {
    const char* json;
    bool ok;  // the value was taken (perhaps clamped)
  };
  const Case cases[] = {
      {R"({"renderScale": 9})", true},      {R"({"renderScale": 0.01})", true}, {R"({"fieldOfView": 500})", true},
      {R"({"uiScale": "big"})", false},     {R"({"vsync": 1})", false},         {R"({"frameCap": 60.5})", false},
      {R"({"frameCap": -5})", true},        {R"({"quality": 7})", true},        {R"({"colour": "blue"})", false},
      {R"({"bindings": [1, 2]})", false},   {R"({"bindings": {"Jump": {"keys": ["NoSuchKey"]}}})", false},
      {R"({"renderScale": 1e999})", false}, {R"({"frameCap": -1e999})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    DesktopSettings s;
    std::vector<std::string> problems;
    ASSERT_TRUE(SettingsFromJson(c.json, s, &problems));
    EXPECT_EQ(problems.size(), 1u);
    if (!c.ok) {
      EXPECT_EQ(s, DesktopSettings{});
    }
  }
  DesktopSettings s;
  ASSERT_TRUE(SettingsFromJson(R"({"renderScale": 9, "fieldOfView": 10, "quality": -3, "frameCap": 5000, "headBob": false})", s));
  EXPECT_EQ(s.renderScale, RENDER_SCALE_RANGE.max);
  EXPECT_EQ(s.fieldOfView, FIELD_OF_VIEW_RANGE.min);
  EXPECT_EQ(s.quality, 0);
  EXPECT_EQ(s.frameCap, MAX_FRAME_CAP);
  EXPECT_FALSE(s.headBob);
}

// A file from an older build that binds only some actions keeps the defaults for the others.
TEST_F(DesktopSettingsTest, BindingsInTheFileReplaceOnlyTheActionsTheyName) {
  DesktopSettings s;
  ASSERT_TRUE(SettingsFromJson(R"({"bindings": {"Jump": {"keys": ["J"], "gamepad": ["Y"]}}})", s));
  ASSERT_NE(s.bindings.Find("Jump"), nullptr);
  EXPECT_EQ(s.bindings.Find("Jump")->keys, std::vector<Key>{Key::J});
  const InputBindings defaults = InputBindings::Defaults();
  for (const ActionBinding& b : defaults.actions()) {
    if (b.action != "Jump") {
      EXPECT_EQ(*s.bindings.Find(b.action), b) << b.action;
    }
  }
}

// A file that is not settings at all is moved aside, not overwritten by the next save.
TEST_F(DesktopSettingsTest, UnreadableFileIsKeptAsideAndDefaultsAreUsed) {
  for (const char* text : {"{\"fullscreen\": tru", "[1, 2, 3]", "", "\x89PNG\r\n"}) {
    SCOPED_TRACE(testing::Message() << "'" << text << "'");
    Write(text);
    EXPECT_EQ(LoadSettings(file), DesktopSettings{});
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Read(file.string() + ".bad"), text);
    ASSERT_TRUE(SaveSettings(DesktopSettings{}, file));
    EXPECT_EQ(Read(file.string() + ".bad"), text);
    std::filesystem::remove(file.string() + ".bad");
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "is not a settings file"), 4);
}

// A FIFO or a folder in the file's place is not a settings file: it is never waited on (a FIFO
// would block the start until something wrote to it), it is kept aside, and the defaults count.
TEST_F(DesktopSettingsTest, AFifoOrFolderInTheFilesPlaceIsNotWaitedOn) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove_all(file);
    if (fifo) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    else std::filesystem::create_directory(file);
    auto loading = std::async(std::launch::async, [this] { return LoadSettings(file); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "LoadSettings waits on the FIFO";
      const int unblock = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (unblock >= 0) ::close(unblock);
      loading.wait();
      continue;
    }
    EXPECT_EQ(loading.get(), DesktopSettings{});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    ASSERT_TRUE(SaveSettings(DesktopSettings{}, file));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    std::filesystem::remove_all(file.string() + ".bad");
  }
}

// The console's edits: by the file's key, checked like the file.
TEST_F(DesktopSettingsTest, ConsoleSetsOneSettingByName) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"fieldOfView", "75", true}, {"fullscreen", "on", true},  {"vsync", "false", true},
                        {"renderScale", "3", true},  {"headBob", "maybe", false}, {"frameCap", "12.5", false},
                        {"nope", "1", false},        {"uiScale", "NaN", false}};
  DesktopSettings s;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SetSettingByName(s, c.key, c.value, error), c.ok) << c.key << " " << c.value << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_EQ(s.fieldOfView, 75);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(s.vsync);
  EXPECT_EQ(s.renderScale, RENDER_SCALE_RANGE.max);
  for (const std::string& name : SettingNames())
    EXPECT_NE(SettingsToJson(s).find("\"" + name + "\""), std::string::npos) << name;
}

}  // namespace
}  // namespace nk::desktop

namespace nk::desktop {
namespace {

// The settings panel's window page: the stepped options move along their grid and stop at its
// ends (a value between steps, from a hand-edited file, lands on the grid), the switches flip,
// every change is reported by name so the window applies and writes it, and a step that
// changes nothing reports nothing.
TEST(DesktopPlayerOptionsTest, StepsStayOnTheirGridAndInRangeAndSwitchesFlip) {
  DesktopSettings s;
  std::vector<std::string> changed;
  DesktopPlayerOptions o(s, [&](const std::string& name) { changed.push_back(name); });
  for (const std::string& name : DesktopPlayerOptions::Names()) EXPECT_TRUE(o.Has(name)) << name;
  EXPECT_FALSE(o.Has("renderScale"));

  EXPECT_EQ(o.Value("uiScale"), std::vector<std::string>{"100%"});
  EXPECT_TRUE(o.Change("uiScale", 1));
  EXPECT_FLOAT_EQ(s.uiScale, 1.25f);
  for (int i = 0; i < 10; ++i) o.Change("uiScale", 1);
  EXPECT_FLOAT_EQ(s.uiScale, UI_SCALE_RANGE.max);
  changed.clear();
  EXPECT_FALSE(o.Change("uiScale", 1)) << "at the top it stays";
  EXPECT_TRUE(changed.empty());
  s.uiScale = 1.1f;
  o.Change("uiScale", -1);
  EXPECT_FLOAT_EQ(s.uiScale, 1.0f);
  s.uiScale = 1.1f;
  o.Change("uiScale", 1);
  EXPECT_FLOAT_EQ(s.uiScale, 1.25f);

  s.fieldOfView = 60;
  o.Change("fieldOfView", -2);
  EXPECT_FLOAT_EQ(s.fieldOfView, 50);
  EXPECT_EQ(o.Value("fieldOfView"), std::vector<std::string>{"50\u00B0"});
  for (int i = 0; i < 30; ++i) o.Change("fieldOfView", -1);
  EXPECT_FLOAT_EQ(s.fieldOfView, FIELD_OF_VIEW_RANGE.min);

  s.frameCap = 0;
  EXPECT_EQ(o.Value("frameCap"), (std::vector<std::string>{"No limit", "Tanpa batas"}));
  o.Change("frameCap", 1);
  EXPECT_EQ(s.frameCap, 30);
  EXPECT_EQ(o.Value("frameCap"), std::vector<std::string>{"30 fps"});
  s.frameCap = 75;  // from the file
  o.Change("frameCap", 1);
  EXPECT_EQ(s.frameCap, 120);

  changed.clear();
  EXPECT_TRUE(o.IsSwitch("vsync"));
  EXPECT_FALSE(o.IsSwitch("frameCap"));
  bool vsync = s.vsync;
  o.Change("vsync", 1);
  EXPECT_EQ(s.vsync, !vsync);
  EXPECT_EQ(o.Value("vsync"), vsync ? (std::vector<std::string>{"Off", "Mati"}) : (std::vector<std::string>{"On", "Aktif"}));
  o.BindingsChanged();
  EXPECT_EQ(changed, (std::vector<std::string>{"vsync", "bindings"}));
}

}  // namespace
}  // namespace nk::desktop
