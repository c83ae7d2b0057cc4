// The desktop's own settings (window, rendering, comfort, input bindings), kept as JSON in
// nk::app::ConfigPath()/settings.json, apart from the save file.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_bindings.h"
#include "platform/ui/ui_system.h"
#include "ui/player_options.h"

namespace nk::desktop {

struct DesktopSettings {
  // Window and frame.
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool vsync = true;
  int frameCap = 0;  // frames a second; 0: none beyond vsync (60 when vsync is not available)
  bool pauseOnFocusLoss = true;
  bool muteOnFocusLoss = true;
  // Rendering.
  int quality = 2;           // 0 low, 2 high: the most the game's low-graphics switch may draw
  float renderScale = 1.0f;  // fraction of the window's pixels the 3D view draws
  float uiScale = 1.0f;
  // First-person comfort.
  float fieldOfView = 60.0f;
  bool headBob = true;
  bool invertMouse = false;
  float mouseSensitivity = 1.0f;
  // Rebindable actions, by physical key.
  InputBindings bindings = InputBindings::Defaults();

  bool operator==(const DesktopSettings&) const = default;
};

// Ranges the settings are kept in; a value outside is clamped with a warning when read.
struct SettingRange {
  float min, max;
};
constexpr SettingRange RENDER_SCALE_RANGE{0.25f, 2.0f};
constexpr SettingRange UI_SCALE_RANGE{UISystem::MIN_UI_SCALE, UISystem::MAX_UI_SCALE};
constexpr SettingRange FIELD_OF_VIEW_RANGE{40.0f, 110.0f};
constexpr SettingRange SENSITIVITY_RANGE{0.05f, 10.0f};
constexpr int MAX_FRAME_CAP = 1000;
// The smallest window the screens are laid out for (every screen fits it at every UI scale).
constexpr int MIN_WINDOW_WIDTH = 960;
constexpr int MIN_WINDOW_HEIGHT = 540;

// settings.json under nk::app::ConfigPath().
std::filesystem::path SettingsFile();

// Reads settings from JSON text over the defaults. Keys it leaves out keep their defaults;
// unknown keys, wrong types and out-of-range values are reported in `problems` and skipped or
// clamped, never fatal. Returns false only when the text is not a JSON object at all.
bool SettingsFromJson(const std::string& text, DesktopSettings& out, std::vector<std::string>* problems = nullptr);
std::string SettingsToJson(const DesktopSettings& s);

// Loads the file; a missing file gives the defaults. A file that cannot be read as settings
// is kept aside as settings.json.bad (so the next save cannot destroy what the player wrote)
// and the defaults are used. Problems are logged.
DesktopSettings LoadSettings(const std::filesystem::path& file);
// Writes through a temporary file and a rename; false (logged) when it cannot.
bool SaveSettings(const DesktopSettings& s, const std::filesystem::path& file);

// One setting by its JSON key, for the console ("settings fov 75"). Returns false with a reason.
bool SetSettingByName(DesktopSettings& s, const std::string& key, const std::string& value, std::string& error);
std::vector<std::string> SettingNames();

// The settings the game's settings panel offers on its window page, and how it shows them:
// switches (on or off) and stepped values (UI scale and field of view on a grid, the frame cap
// through a few rates).
class DesktopPlayerOptions : public PlayerOptions {
 public:
  // `changed(name)` runs after each change, with the setting's name ("bindings" for the keys),
  // so the window applies it and keeps it.
  DesktopPlayerOptions(DesktopSettings& settings, std::function<void(const std::string&)> changed)
      : settings_(settings), changed_(std::move(changed)) {}
  bool Has(std::string_view option) const override;
  bool IsSwitch(std::string_view option) const override;
  std::vector<std::string> Value(std::string_view option) const override;
  bool Change(std::string_view option, int steps) override;
  void BindingsChanged() override;

  // Every option the panel may show, in the page's order.
  static const std::vector<std::string>& Names();

 private:
  DesktopSettings& settings_;
  std::function<void(const std::string&)> changed_;
};

}  // namespace nk::desktop
