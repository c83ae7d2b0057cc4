// The windowed game: the SDL window and GL context, the frame loop (events, the world's step,
// particles, sound, the 3D view, the UI and the console), focus handling, the frame cap, the
// settings file and the desktop's own console commands.
#pragma once
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop_options.h"
#include "desktop_settings.h"
#include "dev_console.h"
#include "frame_stats.h"
#include "particle_simulator.h"
#include "platform/input/input_types.h"
#include "pointer_router.h"
#include "scene_renderer.h"
#include "scripted_input.h"
#include "sdl_audio.h"
#include "sdl_input.h"
#include "ui_painter.h"

namespace nk {
class Console;
class ConsoleScript;
class World;
}  // namespace nk

namespace nk::desktop {

// A console word without the quotes around it (paths and file names may be quoted).
std::string Unquoted(const std::string& word);

class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options);
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;
  ~DesktopApp();

  // Opens the window, boots the game and runs until it quits; the process's exit code.
  int Run();

 private:
  bool OpenWindow();
  void InitImGui();
  bool BootWorld();
  void RegisterCommands();
  void RegisterInputCommands();
  // A point named by a drawn UI object's path (its centre) or by two numbers, in window
  // pixels from the top-left; false after printing why not.
  bool WindowPointOf(Console& con, const std::vector<std::string>& args, size_t first, size_t count, Vector2& out);
  Vector2 ToWindowPoints(Vector2 windowPixels) const;
  void ApplySettings();
  void ApplyViewSettings();
  void SaveSettingsIfChanged();
  // A setting changed on the settings panel's window page (or its keys): applied and kept.
  void OnPanelSettingChanged(const std::string& name);
  // Turns vsync on or off as the setting says (as far as the driver lets it).
  void ApplyVsync();
  // Hands a key or button press to the settings panel's key row waiting for one; true when it
  // took the event.
  bool FeedKeyRebinding(const SDL_Event& e);
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  bool HandleHotkey(const SDL_KeyboardEvent& e);
  void SetFullscreen(bool on);
  void UpdateWindowSize();
  void Frame(float dt);
  void Draw();
  // What the 3D view is drawn with: the game's low-graphics switch (its level and rendering
  // setup), capped by the quality setting.
  RenderQuality DrawnQuality() const;
  void CapFrameRate(std::chrono::steady_clock::time_point frameStart);
  void TakeScreenshot(const std::filesystem::path& file);
  // Pushes a click at window pixels through SDL's queue, so it takes the same path as a mouse.
  void QueueClick(Vector2 windowPixels);
  // A physical key or mouse button going down or up in this window, as SDL reports one
  // (mouse positions in window points).
  SDL_Event KeyEvent(Key key, bool down) const;
  SDL_Event ButtonEvent(Uint8 button, bool down, Sint32 x, Sint32 y) const;
  // Mouse motion to `at` by `rel` (both rounded to whole points), with `buttons` held.
  SDL_Event MotionEvent(Vector2 at, Vector2 rel, Uint32 buttons = 0) const;

  DesktopOptions options_;
  DesktopSettings settings_, savedSettings_;
  std::filesystem::path settingsFile_;
  std::unique_ptr<DesktopPlayerOptions> playerOptions_;

  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool imgui_ = false;
  int pixelW_ = 0, pixelH_ = 0, pointW_ = 0, pointH_ = 0;
  bool focused_ = true;
  bool pausedByFocus_ = false;
  bool vsyncOn_ = false;
  VsyncWatch vsyncWatch_{0};
  bool overlay_ = false;
  bool dropTextInput_ = false;

  std::unique_ptr<World> world_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<DevConsole> devConsole_;
  std::ifstream scriptFile_;
  std::unique_ptr<ConsoleScript> script_;
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<SdlInput> input_;
  ScriptedInput scripted_;
  SdlAudio audio_;
  std::unique_ptr<SceneRenderer> renderer_;
  UIPainter painter_;
  ParticleSimulator particles_;
  std::vector<Billboard> billboards_;
  FrameStats stats_;

  std::vector<std::filesystem::path> pendingShots_;
  double sinceStart_ = 0;
  bool shotAfterDone_ = false;
  int exitCode_ = 0;
};

}  // namespace nk::desktop
