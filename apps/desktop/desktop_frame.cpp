// The desktop frame: step the world, move particles, hand sounds to the mixer, draw the 3D view,
// the UI and the console, keep to the frame cap.
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "ad_card.h"
#include "desktop_app.h"
#include "platform/ads/ad_service.h"
#include "platform/app/app_paths.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/transform.h"
#include "platform/console/console.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"
#include "scene_view.h"
#include "world_label_occlusion.h"

namespace nk::desktop {

namespace {
using Clock = std::chrono::steady_clock;
// A frame longer than this (a stall, a breakpoint) counts as this much game time.
constexpr float MAX_FRAME_SECONDS = 0.1f;
// Without working vsync, frames are held to this rate unless a frame cap says otherwise.
constexpr int FALLBACK_FPS = 60;
// While paused in the background the window still redraws, slowly.
constexpr int BACKGROUND_FPS = 15;
// The tallest text of a label in the world (a set's checklist) up close, as a part of the window's
// height; nearer labels are drawn smaller so they do not fill the view.
constexpr float WORLD_LABEL_TEXT_HEIGHT = 0.04f;
}  // namespace

void DesktopApp::Frame(float dt) {
  World& w = *world_;
  w.MakeCurrent();
  bool overlayOpen = devConsole_->open();
  input_->BeginFrame(window_, dt, focused_, overlayOpen);
  if (!pausedByFocus_) {
    w.Step(dt);
    RenderRegistry& reg = w.Service<RenderRegistry>();
    particles_.Update(reg, dt * w.time().timeScale, dt);
  }
  ListenerPose ears;
  const Component* at = AudioListener::Current();
  if (!at) at = Camera::main();
  if (at) {
    ears.position = at->transform()->position();
    ears.rotation = at->transform()->rotation();
  }
  audio_.mixer().Submit(w.Service<AudioSystem>().Voices(), ears);
}

RenderQuality DesktopApp::DrawnQuality() const {
  // Below the game's level the setting's own defaults are drawn.
  int level = QualitySettings::GetQualityLevel();
  return settings_.quality < level ? QualityFor(settings_.quality) : QualityFor(level, QualitySettings::renderPipeline());
}

void DesktopApp::Draw() {
  World& w = *world_;
  Camera* cam = Camera::main();
  if (!cam) {
    std::vector<Camera*> all = Camera::allCameras();
    if (!all.empty()) cam = all.front();
  }
  int level = QualitySettings::GetQualityLevel();
  RenderQuality q = DrawnQuality();
  float scale = std::clamp(settings_.renderScale * q.renderScale, RENDER_SCALE_RANGE.min, RENDER_SCALE_RANGE.max);
  if (cam) {
    ViewOptions vo;
    vo.aspect = static_cast<float>(pixelW_) / static_cast<float>(std::max(1, pixelH_));
    vo.maxLamps = q.maxLamps;
    vo.shadows = q.shadows;
    SceneView view = BuildSceneView(w, *cam, vo);
    billboards_.clear();
    particles_.Collect(billboards_);
    renderer_->Render(view, billboards_, pixelW_, pixelH_, scale, q);
  } else {
    renderer_->RenderNothing(pixelW_, pixelH_);
  }

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  std::vector<UICanvasDraw> canvases = BuildUIDrawList(w);
  // The UI is drawn over the 3D view, so labels the scene hides are left out here.
  if (cam) DropHiddenWorldCanvases(canvases, *cam->transform());
  UIScreenMap map(static_cast<float>(pixelH_), [cam](const Vector3& p, Vector2& s) {
    if (!cam) return false;
    Vector3 v = cam->WorldToScreenPoint(p);
    if (v.z <= cam->nearClipPlane * 0.5f) return false;
    s = Vector2(v);
    return true;
  });
  map.LimitWorldLabels(canvases, WORLD_LABEL_TEXT_HEIGHT * static_cast<float>(pixelH_) * Canvas::UIScale());
  // ImGui works in window points; the UI model in pixels.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  painter_.Draw(dl, w, canvases, map, renderer_->resources());
  float sx = static_cast<float>(pointW_) / static_cast<float>(std::max(1, pixelW_));
  float sy = static_cast<float>(pointH_) / static_cast<float>(std::max(1, pixelH_));
  if (sx != 1.0f || sy != 1.0f)
    for (ImDrawVert& v : dl->VtxBuffer) v.pos = ImVec2(v.pos.x * sx, v.pos.y * sy);
  if (auto* ads = w.FindService<LocalAdService>())
    DrawAdCard(*ads, static_cast<float>(pointW_), static_cast<float>(pointH_));
  devConsole_->Draw();
  if (overlay_) {
    OverlayInfo info;
    info.windowWidth = pixelW_;
    info.windowHeight = pixelH_;
    info.quality = std::min(level, settings_.quality);
    info.renderScale = scale;
    info.voices = audio_.mixer().activeVoices();
    info.audioDriver = audio_.driver();
    info.gamepads = input_->gamepads();
    DrawFrameOverlay(stats_.Summary(), stats_.History(), renderer_->stats(), info);
  }
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, pixelW_, pixelH_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopApp::CapFrameRate(Clock::time_point frameStart) {
  int fps = settings_.frameCap;
  if (pausedByFocus_) fps = BACKGROUND_FPS;
  else if (fps <= 0 && !vsyncOn_) fps = FALLBACK_FPS;
  if (fps <= 0) return;
  auto until = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // Sleep most of the way, then wait out the last bit, since sleeps overshoot.
  auto spinFrom = until - std::chrono::milliseconds(1);
  if (Clock::now() < spinFrom) std::this_thread::sleep_until(spinFrom);
  while (Clock::now() < until) std::this_thread::yield();
}

int DesktopApp::Run() {
  settingsFile_ = SettingsFile();
  settings_ = savedSettings_ = LoadSettings(settingsFile_);
  std::error_code ec;
  std::filesystem::create_directories(app::StatePath(), ec);
  Log::SetLogFile((app::StatePath() / "netkafe.log").string());
  if (!OpenWindow()) return 1;
  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->Init()) {
    std::fprintf(stderr, "netkafe: the OpenGL driver refused the renderer's shaders (see the log)\n");
    return 1;
  }
  InitImGui();
  app::ClearQuitRequest();
  if (!BootWorld()) return 1;

  Clock::time_point last = Clock::now();
  while (!app::QuitRequested()) {
    Clock::time_point start = Clock::now();
    float dt = std::min(MAX_FRAME_SECONDS, std::chrono::duration<float>(start - last).count());
    last = start;
    PollEvents();
    if (app::QuitRequested()) break;
    Clock::time_point stepStart = Clock::now();
    Frame(dt);
    Clock::time_point drawStart = Clock::now();
    Draw();
    for (const auto& shot : pendingShots_) TakeScreenshot(shot);
    pendingShots_.clear();
    sinceStart_ += dt;
    if (options_.screenshotAfter >= 0 && !shotAfterDone_ && sinceStart_ >= options_.screenshotAfter) {
      shotAfterDone_ = true;
      TakeScreenshot(options_.screenshotFile);
      if (options_.quitAfterScreenshot) app::Quit();
    }
    Clock::time_point drawEnd = Clock::now();
    SDL_GL_SwapWindow(window_);
    if (vsyncOn_) {
      vsyncWatch_.Frame(std::chrono::duration<double>(Clock::now() - start).count());
      if (!vsyncWatch_.holds()) {
        vsyncOn_ = false;
        Log::Info("render", "vsync does not hold the frames here; they are capped instead");
      }
    }
    CapFrameRate(start);
    stats_.Add(std::chrono::duration<double>(Clock::now() - start).count(),
               std::chrono::duration<double>(drawStart - stepStart).count(),
               std::chrono::duration<double>(drawEnd - drawStart).count());
  }
  SaveSettingsIfChanged();
  return exitCode_;
}

}  // namespace nk::desktop
