// The desktop front end's window, start-up and frame loop.
#include "desktop_app.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>

#include "ad_card.h"
#include "icon_painter.h"
#include "console/game_boot.h"
#include "platform/ads/ad_service.h"
#include "platform/app/app_paths.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_clip_table.h"
#include "platform/audio/audio_system.h"
#include "platform/character/first_person_controller.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_registry.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "player/head_bob.h"
#include "screenshot.h"
#include "sound_synth.h"
#include "ui/key_bind_row.h"
#include "view_settings.h"

namespace nk::desktop {

// Runs the window side of the game: start-up, shutdown, settings and the route input takes.
// Start-up goes in a fixed order, the window and its GL context first, then ImGui, then the world
// with its console and input, since each step uses what the last one made. From then on, polled
// events are offered in turn to a shown ad, a waiting key row, ImGui and the hot keys, and what is
// left goes to the game's input. Settings live in one struct that panel, hot keys and window
// events change, and it is compared with the last saved copy before it is written.
DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

// Also runs after a start-up that failed half way, so parts that may not exist yet are tested
// first. The renderer and ImGui's GL backend go while the GL context still exists, and the context
// goes before its window.
DesktopApp::~DesktopApp() {
  // The world goes first: its sounds and views point at nothing of the window.
  if (world_) world_->SendApplicationQuit();
  script_.reset();
  console_.reset();
  world_.reset();
  audio_.Close();
  renderer_.reset();
  // SDL's devices are closed before SDL goes.
  scripted_.DisconnectPad();
  input_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  Log::SetLogFile("");  // closes (and flushes) the log
}

bool DesktopApp::OpenWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "netkafe: cannot start SDL video: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D view has its own depth buffer
  // A size from the options beats the saved one, and zero or less means not given: an option width
  // of 0 with a saved 1600 opens 1600 wide. For full screen either source can ask for it, but the
  // windowed option overrules both.
  int w = options_.width > 0 ? options_.width : settings_.windowWidth;
  int h = options_.height > 0 ? options_.height : settings_.windowHeight;
  bool fullscreen = (settings_.fullscreen || options_.fullscreen) && !options_.windowed;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("netkafe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    std::fprintf(stderr, "netkafe: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  {
    // The same icon as the desktop's menu shows (SDL keeps its own copy of the pixels).
    constexpr int ICON = 64;
    // The surface only borrows these pixels, so the vector has to outlive it. Its row length is 64
    // * 4 = 256 bytes, four bytes a pixel.
    std::vector<std::uint8_t> pixels = icon::Paint(ICON);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), ICON, ICON, 32, ICON * 4, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window_, s);
      SDL_FreeSurface(s);
    }
  }
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) {
    std::fprintf(stderr, "netkafe: no OpenGL 3.3 core context: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_);
  // SDL returns 0 when the driver accepts the interval, so the flag means vsync is both wanted and
  // granted. With the setting off the call is skipped here, and the explicit interval of 0 below
  // turns off whatever the driver starts with.
  vsyncOn_ = settings_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode{};
  // The watch gets the display's refresh rate, or 0 when SDL cannot tell it.
  vsyncWatch_ = VsyncWatch(SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0);
  if (!settings_.vsync) SDL_GL_SetSwapInterval(0);
  Log::Info("render", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() + ")");
  UpdateWindowSize();
  return true;
}

// Needs the window and a current GL context. The flag is set last, so the destructor shuts the
// backends down only after both were started.
void DesktopApp::InitImGui() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the console's place is not worth a file in the working folder
  ImGui::StyleColorsDark();
  painter_.LoadFonts();
  ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  imgui_ = true;
}

// Pixels and points differ on a high-density display: a window of 1280x720 points at scale 2 has
// 2560x1440 pixels. Before the world exists only the sizes are stored, which is why BootWorld
// calls this again. Once there is a world, input_ must exist too, as it is used without a test.
void DesktopApp::UpdateWindowSize() {
  SDL_GL_GetDrawableSize(window_, &pixelW_, &pixelH_);
  SDL_GetWindowSize(window_, &pointW_, &pointH_);
  if (world_) {
    world_->MakeCurrent();
    Screen::SetResolution(pixelW_, pixelH_);
    input_->SetWindowSize(Vector2(pointW_, pointH_), Vector2(pixelW_, pixelH_));
  }
}

bool DesktopApp::BootWorld() {
  world_ = std::make_unique<World>();
  world_->MakeCurrent();
  // Without a seed option each run starts from seed 1, so runs do not differ by their seed.
  world_->SetSeed(options_.hasSeed ? options_.seed : 1);
  console_ = std::make_unique<Console>(*world_);
  console_->output = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  };
  RegisterPlatformCommands(*console_);
  RegisterGameCommands(*console_);
  devConsole_ = std::make_unique<DevConsole>(*console_);
  router_ = std::make_unique<PointerRouter>(*world_);
  input_ = std::make_unique<SdlInput>(*world_, *router_);
  // The game shows its on-screen controls only where a touch screen is.
  app::SetHasTouchScreen(input_->hasTouchScreen());
  RegisterCommands();
  RegisterInputCommands();
  UpdateWindowSize();
  // The settings panel's window page and key rows change these settings.
  playerOptions_ = std::make_unique<DesktopPlayerOptions>(settings_, [this](const std::string& name) {
    OnPanelSettingChanged(name);
  });
  PlayerOptions::Install(*world_, playerOptions_.get());
  // Prompts name keys as the keyboard's layout prints them (the key bound by position).
  world_->Service<InputSystem>().keyLabel = [](Key k) -> std::string {
    // A mouse button has no keyboard label, so it gives an empty string. For the rest, the key's
    // number is used directly as the SDL scancode.
    if (IsMouseKey(k)) return "";
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(static_cast<int>(k))));
    return name ? name : "";
  };

  SoundSynth::Install(world_->Service<AudioClipTable>());
  audio_.Open();

  // World-space canvases see the world through the main camera.
  UISystem& ui = world_->Service<UISystem>();
  ui.screenPointToRay = [](Vector2 screen, Vector3& origin, Vector3& direction) {
    Camera* c = Camera::main();
    if (!c) return false;
    Ray r = c->ScreenPointToRay(screen);
    origin = r.origin;
    direction = r.direction;
    return true;
  };
  ui.worldToScreenPoint = [](const Vector3& world, Vector2& screen) {
    Camera* c = Camera::main();
    if (!c) return false;
    Vector3 s = c->WorldToScreenPoint(world);
    // Points behind the camera or closer than half the near plane are refused, leaving the output
    // untouched. With a near plane of 0.3, a depth of 0.15 is refused and 0.16 passes.
    if (s.z <= c->nearClipPlane * 0.5f) return false;
    screen = Vector2(s);
    return true;
  };

  BootOptions boot;
  ApplyAutoplay(options_, boot);
  // Players start at the main menu; the bot straight in the café, in a new game. The small test
  // café and the engine's demo room are fall-backs.
  boot.scene = !options_.scene.empty() ? options_.scene : options_.autoplay ? PlayersStartScene() : DefaultStartScene();
  if (options_.scene.empty() && !std::filesystem::exists(app::GameDataPath() / "scenes" / (boot.scene + ".json")))
    boot.scene = "Demo";
  // Added before the boot so that scenes loaded during it get the view settings as well as later
  // ones.
  world_->Service<SceneManager>().onSceneLoaded.Add([this](Scene*) { ApplyViewSettings(); });
  if (!BootGame(*world_, boot)) {
    std::fprintf(stderr, "netkafe: the game did not start; the errors above (and in %s) say why\n",
                 (app::StatePath() / "netkafe.log").c_str());
    return false;
  }
  SoundSynth::RegisterRecipes(world_->Service<AudioClipTable>(), *world_);

  // The stream is a member because the script reads from it across frames. A file that cannot be
  // opened fails the whole start-up.
  if (!options_.execFile.empty()) {
    scriptFile_.open(options_.execFile);
    if (!scriptFile_) {
      std::fprintf(stderr, "netkafe: cannot open %s\n", options_.execFile.c_str());
      return false;
    }
    script_ = std::make_unique<ConsoleScript>(*console_, scriptFile_);
    // A scripted window session leaves with `quit`, not when the script runs out.
    script_->quitAtEnd = false;
    world_->onInputPhase = [this] { script_->OnInputPhase(); };
  }
  ApplySettings();
  return true;
}

// Pushes the settings into the running game. This overwrites the live key bindings, so changes
// made in the input system must be copied into settings_ first or they are lost.
void DesktopApp::ApplySettings() {
  world_->MakeCurrent();
  // The quality level is the game's low-graphics switch (kept in the save); the setting only
  // caps what is drawn (desktop_frame.cpp).
  Canvas::SetUIScale(settings_.uiScale);
  world_->Service<InputSystem>().SetBindings(settings_.bindings);
  input_->SetMouseScale(settings_.mouseSensitivity);
  ApplyViewSettings();
}

void DesktopApp::ApplyViewSettings() { desktop::ApplyViewSettings(*world_, settings_); }

// Live bindings are fetched first, so rebinding alone counts as a change. The saved copy moves on
// only after a successful write, so a failed one is tried again at the next call.
void DesktopApp::SaveSettingsIfChanged() {
  settings_.bindings = world_->Service<InputSystem>().bindings();
  if (settings_ == savedSettings_) return;
  if (SaveSettings(settings_, settingsFile_)) savedSettings_ = settings_;
}

void DesktopApp::OnPanelSettingChanged(const std::string& name) {
  world_->MakeCurrent();
  // Copied before ApplySettings, which would otherwise put the older bindings back over the ones
  // just chosen.
  settings_.bindings = world_->Service<InputSystem>().bindings();
  if (name == "fullscreen") SetFullscreen(settings_.fullscreen);
  if (name == "vsync") ApplyVsync();
  if (name != "bindings") ApplySettings();
  SaveSettingsIfChanged();
}

// The interval is set whatever the setting says, but the flag also needs the watch to agree that
// vsync holds the frames. When it ends up false, CapFrameRate limits the rate instead.
void DesktopApp::ApplyVsync() {
  vsyncOn_ = SDL_GL_SetSwapInterval(settings_.vsync ? 1 : 0) == 0 && settings_.vsync && vsyncWatch_.holds();
}

bool DesktopApp::FeedKeyRebinding(const SDL_Event& e) {
  KeyBindRow* row = KeyBindRow::Listening(*world_);
  if (!row) return false;
  world_->MakeCurrent();
  switch (e.type) {
    case SDL_KEYDOWN:
      // Repeats of a key already held down are swallowed without being captured, so only a fresh
      // press is bound.
      if (e.key.repeat) return true;
      row->CaptureKey(KeyFromScancode(static_cast<int>(e.key.keysym.scancode)));
      return true;
    case SDL_KEYUP: return true;
    case SDL_MOUSEBUTTONDOWN: {
      Key k = Key::None;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: k = Key::MouseLeft; break;
        case SDL_BUTTON_RIGHT: k = Key::MouseRight; break;
        case SDL_BUTTON_MIDDLE: k = Key::MouseMiddle; break;
        case SDL_BUTTON_X1: k = Key::MouseBack; break;
        case SDL_BUTTON_X2: k = Key::MouseForward; break;
        default: break;
      }
      // A button with no matching key is swallowed and the row goes on waiting.
      if (k != Key::None) row->CaptureKey(k);
      return true;
    }
    case SDL_MOUSEBUTTONUP: return true;
    // The pad has no keys to give: any of its buttons leaves the row as it was.
    case SDL_CONTROLLERBUTTONDOWN: row->CancelListening(); return true;
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
  }
}

// The setting changes before the sizes are read and before the resize events arrive, so
// HandleWindowEvent does not store the full-screen size as the window's.
void DesktopApp::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  settings_.fullscreen = on;
  UpdateWindowSize();
}

bool DesktopApp::HandleHotkey(const SDL_KeyboardEvent& e) {
  if (e.type != SDL_KEYDOWN || e.repeat) return false;
  Key key = KeyFromScancode(static_cast<int>(e.keysym.scancode));
  // The console and screenshot keys are rebindable actions like any other.
  const InputBindings& bindings = world_->Service<InputSystem>().bindings();
  // The Key::None test stops a key that has no mapping from matching an empty slot in a binding.
  auto bound = [&](const char* action) {
    const ActionBinding* b = bindings.Find(action);
    return key != Key::None && b && std::find(b->keys.begin(), b->keys.end(), key) != b->keys.end();
  };
  // Escape can only close the console, while the bound key works both ways. Held input is released
  // at each toggle, so a key held across it does not stay down in the game.
  if (bound("Console") || (key == Key::Escape && devConsole_->open())) {
    devConsole_->Toggle();
    input_->ReleaseAll();
    if (devConsole_->open()) SDL_StartTextInput();
    dropTextInput_ = true;  // the key's own character is not a command
    return true;
  }
  if (bound("Screenshot")) {
    // Only queued here; Run takes the picture once this frame is drawn.
    pendingShots_.push_back(NextScreenshotPath());
    return true;
  }
  switch (e.keysym.scancode) {
    case SDL_SCANCODE_F11: SetFullscreen(!settings_.fullscreen); return true;
    case SDL_SCANCODE_F3: overlay_ = !overlay_; return true;
    default: return false;
  }
}

void DesktopApp::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateWindowSize();
      // SDL sends RESIZED for changes from outside, such as the user dragging an edge, and
      // SIZE_CHANGED for the program's own as well. Only the former, outside full screen, is kept
      // as the window size.
      if (!settings_.fullscreen && e.event == SDL_WINDOWEVENT_RESIZED) {
        settings_.windowWidth = pointW_;
        settings_.windowHeight = pointH_;
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A second loss without a gain between is ignored, so the world is told of each pause once.
      if (!focused_) break;
      focused_ = false;
      input_->SetFocused(false);
      input_->ReleaseAll();
      world_->SendApplicationPause(true);
      // A scripted session runs on whatever the window manager does.
      pausedByFocus_ = settings_.pauseOnFocusLoss && !script_;
      if (settings_.muteOnFocusLoss && !script_) audio_.mixer().SetMasterGain(0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (focused_) break;
      focused_ = true;
      input_->SetFocused(true);
      world_->SendApplicationPause(false);
      pausedByFocus_ = false;
      audio_.mixer().SetMasterGain(1);
      break;
    default: break;
  }
}

// The order decides who gets an event: whatever an earlier taker claims never reaches the later
// ones. Hot keys run after ImGui has seen the key but before the game's input.
void DesktopApp::PollEvents() {
  ImGuiIO& io = ImGui::GetIO();
  scripted_.BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_TEXTINPUT && dropTextInput_) continue;
    // A shown ad covers the game and takes its presses.
    if (auto* ads = world_->FindService<LocalAdService>();
        ads && AdCardHandle(*ads, e, static_cast<float>(pointW_), static_cast<float>(pointH_)))
      continue;
    // The settings panel's key row waiting for a key takes the next one, before any hot key.
    if (!devConsole_->open() && FeedKeyRebinding(e)) continue;
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT: app::Quit(); break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
      case SDL_KEYDOWN:
        if (HandleHotkey(e.key)) continue;
        break;
      default: break;
    }
    // Read after the hot key check, so the events that follow a toggle in the same batch already
    // go by the console's new state.
    bool consoleKeys = devConsole_->open();
    input_->Handle(e, io.WantCaptureMouse, consoleKeys || io.WantCaptureKeyboard);
  }
  dropTextInput_ = false;
  // Covers each way the console can close, since HandleHotkey only ever starts text input.
  if (!devConsole_->open() && SDL_IsTextInputActive()) SDL_StopTextInput();
}

// The motion comes first so that the pointer is in place before the press, and both button events
// reuse its rounded position. SDL copies pushed events, so the locals may go out of scope.
void DesktopApp::QueueClick(Vector2 px) {
  SDL_Event m = MotionEvent(ToWindowPoints(px), Vector2(0, 0));
  SDL_PushEvent(&m);
  for (bool down : {true, false}) {
    SDL_Event b = ButtonEvent(SDL_BUTTON_LEFT, down, m.motion.x, m.motion.y);
    SDL_PushEvent(&b);
  }
}

// Reads the window's back buffer, so it must run after drawing and before the swap, which leaves
// that buffer's contents undefined.
void DesktopApp::TakeScreenshot(const std::filesystem::path& file) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  if (SaveScreenshot(file, pixelW_, pixelH_)) console_->Print("screenshot " + file.string());
  else console_->Error("cannot write " + file.string());
}

}  // namespace nk::desktop
