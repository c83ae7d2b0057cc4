// Console commands of the window: screenshot, click, press, fullscreen, quality, settings, bind,
// frametime, overlay, ui and sounds. Their output is plain lines, like every other command's.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "desktop_app.h"
#include "persistence/save_load_data_manager.h"
#include "platform/audio/audio_clip_table.h"
#include "platform/console/console.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"
#include "screenshot.h"
#include "ui/language_audit.h"

namespace nk::desktop {

void DesktopApp::RegisterCommands() {
  Console& c = *console_;
  c.Register("screenshot", "screenshot [FILE]", [this](Console& con, const Console::Args& a) {
    if (a.size() > 1) return con.Error("usage: screenshot [FILE]");
    // Taken once the frame is drawn; the line "screenshot FILE" follows then. A script waits for
    // that frame, or its next command (a move, a click) would land in the picture.
    pendingShots_.push_back(a.empty() ? NextScreenshotPath() : std::filesystem::path(Unquoted(a[0])));
    con.waitFrames = std::max(con.waitFrames, 1);
  });
  c.Register("click", "click PATH | click X Y", [this](Console& con, const Console::Args& a) {
    Vector2 at;
    if (a.size() == 2) {
      // Window pixels from the top-left; a little outside the window is a click that misses.
      constexpr double kReach = 1e5;
      float x = 0, y = 0;
      if (!con.ReadFloat(a[0], "X", -kReach, kReach, x) || !con.ReadFloat(a[1], "Y", -kReach, kReach, y)) return;
      at = {x, y};
    } else if (a.size() == 1) {
      if (!WindowPointOf(con, a, 0, 1, at)) return;
    } else {
      return con.Error("usage: click PATH | click X Y");
    }
    // The click goes through SDL's queue, the input router and the event system, as a mouse's would.
    QueueClick(at);
    char buf[64];
    std::snprintf(buf, sizeof buf, "click %.0f %.0f", static_cast<double>(at.x), static_cast<double>(at.y));
    con.Print(buf);
  });
  c.Register("press", "press KEY", [this](Console& con, const Console::Args& a) {
    if (a.size() != 1) return con.Error("usage: press KEY (a key name such as E, Space, Backquote, F3, MouseLeft)");
    auto key = KeyFromName(a[0]);
    if (!key || *key == Key::None) return con.Error("unknown key '" + a[0] + "'");
    if (IsMouseKey(*key)) {
      // A mouse button where the pointer is (the crosshair, with the cursor locked).
      const Uint8 sdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2};
      size_t index = static_cast<size_t>(static_cast<uint16_t>(*key) - KEY_MOUSE_FIRST);
      if (index >= std::size(sdlButtons)) return con.Error("unknown key '" + a[0] + "'");
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      for (bool down : {true, false}) {
        SDL_Event b = ButtonEvent(sdlButtons[index], down, x, y);
        SDL_PushEvent(&b);
      }
      return con.Print("press " + a[0]);
    }
    // Down and up of the physical key through SDL's queue, like a keyboard's.
    for (bool down : {true, false}) {
      SDL_Event e = KeyEvent(*key, down);
      SDL_PushEvent(&e);
    }
    con.Print("press " + a[0]);
  });
  c.Register("fullscreen", "fullscreen [on|off]", [this](Console& con, const Console::Args& a) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "on" && a[0] != "off")) return con.Error("usage: fullscreen [on|off]");
    SetFullscreen(a.empty() ? !settings_.fullscreen : a[0] == "on");
    SaveSettingsIfChanged();
    con.Print(std::string("fullscreen ") + (settings_.fullscreen ? "on" : "off"));
  });
  c.Register("quality", "quality [0|2]", [this](Console& con, const Console::Args& a) {
    if (a.size() == 1) {
      if (a[0] != "0" && a[0] != "1" && a[0] != "2") return con.Error("usage: quality [0|2] (0 low, 2 high)");
      settings_.quality = a[0][0] - '0';
      SaveSettingsIfChanged();
    }
    // What is drawn: the game's low-graphics switch, no higher than the setting; and what the
    // last frame's 3D view was drawn with.
    RenderQuality q = DrawnQuality();
    const RenderStats& drawn = renderer_->stats();
    char buf[160];
    std::snprintf(buf, sizeof buf, "quality %d shadows %s lamps %d scale %.2f view %dx%d",
                  std::min(QualitySettings::GetQualityLevel(), settings_.quality), q.shadows ? "on" : "off", q.maxLamps,
                  static_cast<double>(std::clamp(settings_.renderScale * q.renderScale, RENDER_SCALE_RANGE.min, RENDER_SCALE_RANGE.max)),
                  drawn.width, drawn.height);
    con.Print(buf);
  });
  c.Register("settings", "settings [NAME VALUE]", [this](Console& con, const Console::Args& a) {
    if (a.size() == 2) {
      std::string error;
      if (!SetSettingByName(settings_, a[0], Unquoted(a[1]), error)) return con.Error(error);
      if (a[0] == "fullscreen") SetFullscreen(settings_.fullscreen);
      if (a[0] == "vsync") ApplyVsync();
      ApplySettings();
      SaveSettingsIfChanged();
    } else if (!a.empty()) {
      return con.Error("usage: settings [NAME VALUE]");
    }
    settings_.bindings = con.world().Service<InputSystem>().bindings();
    // One line per setting, as the file has them (bindings on one line).
    std::string json = SettingsToJson(settings_);
    for (const std::string& name : SettingNames()) {
      if (name == "bindings") continue;
      size_t at = json.find("\"" + name + "\":");
      if (at == std::string::npos) continue;
      size_t end = json.find_first_of(",\n", at);
      std::string value = json.substr(at + name.size() + 4, end - at - name.size() - 4);
      con.Print("setting " + name + " " + value);
    }
  });
  c.Register("bind", "bind ACTION KEY", [this](Console& con, const Console::Args& a) {
    if (a.size() != 2) return con.Error("usage: bind ACTION KEY (a key name such as W, Space, MouseLeft)");
    auto key = KeyFromName(a[1]);
    if (!key) return con.Error("unknown key '" + a[1] + "'");
    InputSystem& in = con.world().Service<InputSystem>();
    if (!in.bindings().Find(a[0])) return con.Error("unknown action '" + a[0] + "'");
    in.bindings().Rebind(a[0], *key);
    SaveSettingsIfChanged();
    con.Print("bind " + a[0] + " " + a[1]);
  });
  c.Register("frametime", "frametime [reset]", [this](Console& con, const Console::Args& a) {
    if (a.size() == 1 && a[0] == "reset") {
      stats_.Clear();
      return con.Print("frametime reset");
    }
    FrameSummary f = stats_.Summary();
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "frametime mean %.2f ms median %.2f ms p95 %.2f ms p99 %.2f ms worst %.2f ms fps %.1f step %.2f ms "
                  "render %.2f ms frames %zu",
                  f.meanMs, f.medianMs, f.p95Ms, f.p99Ms, f.worstMs, f.fps, f.stepMs, f.renderMs, f.frames);
    con.Print(buf);
  });
  c.Register("overlay", "overlay [on|off]", [this](Console& con, const Console::Args& a) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "on" && a[0] != "off")) return con.Error("usage: overlay [on|off]");
    overlay_ = a.empty() ? !overlay_ : a[0] == "on";
    con.Print(std::string("overlay ") + (overlay_ ? "on" : "off"));
  });
  c.Register("ui", "ui [language]", [](Console& con, const Console::Args& a) {
    if (a.size() == 1 && a[0] == "language") {
      // Which drawn texts are not in the language chosen (a play-test's last check).
      SaveLoadDataManager* save = SaveLoadDataManager::Instance();
      Language lang = save ? save->GetLanguage() : Language::Indonesia;
      LanguageAudit::Report r = LanguageAudit::Check(con.world(), lang);
      for (const std::string& w : r.wrong) con.Print("  not in the chosen language: " + w);
      return con.Print("ui language " + std::string(lang == Language::English ? "en" : "id") + " texts " +
                       std::to_string(r.texts) + " other " + std::to_string(r.wrong.size()));
    }
    if (!a.empty()) return con.Error("usage: ui [language]");
    std::string text = DescribeUI(con.world());
    size_t start = 0;
    while (start < text.size()) {
      size_t nl = text.find('\n', start);
      con.Print(text.substr(start, nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  });
  c.Register("sounds", "sounds", [this](Console& con, const Console::Args&) {
    con.Print("audio " + (audio_.driver().empty() ? std::string("none") : audio_.driver()) + " " +
              std::to_string(audio_.rate()) + " Hz, " + std::to_string(audio_.mixer().activeVoices()) + " voices");
    std::string names = "clips:";
    for (AudioClip* clip : con.world().Service<AudioClipTable>().Registered()) names += " " + clip->displayName();
    con.Print(names);
  });
}

}  // namespace nk::desktop
