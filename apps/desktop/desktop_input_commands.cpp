// Console commands that play input into the window for scripted sessions: hold (a key for a
// while), look (mouse motion), drag (a mouse drag over several frames) and pad (a virtual
// gamepad). Everything goes through SDL's queue, so the window handles it as a person's input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "desktop_app.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_types.h"

namespace nk::desktop {

namespace {
// Scripted drags and looks move a step every this many frames.
constexpr long STEP_FRAMES = 2;
// Longest a scripted hold may last.
constexpr float MAX_HOLD_SECONDS = 600.0f;

bool ReadFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && end != s.c_str() && !*end && std::isfinite(out);
}

bool ReadDuration(const Console::Args& a, size_t at, float& out) {
  out = 0;
  if (a.size() <= at) return true;
  return ReadFloat(a[at], out) && out >= 0 && out <= MAX_HOLD_SECONDS;
}
}  // namespace

std::string Unquoted(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

SDL_Event DesktopApp::KeyEvent(Key key, bool down) const {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(window_);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(static_cast<int>(key));
  return e;
}

SDL_Event DesktopApp::ButtonEvent(Uint8 button, bool down, Sint32 x, Sint32 y) const {
  SDL_Event b{};
  b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  b.button.windowID = SDL_GetWindowID(window_);
  b.button.button = button;
  b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  b.button.clicks = 1;
  b.button.x = x;
  b.button.y = y;
  return b;
}

SDL_Event DesktopApp::MotionEvent(Vector2 at, Vector2 rel, Uint32 buttons) const {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = SDL_GetWindowID(window_);
  m.motion.state = buttons;
  m.motion.x = static_cast<Sint32>(std::lround(at.x));
  m.motion.y = static_cast<Sint32>(std::lround(at.y));
  m.motion.xrel = static_cast<Sint32>(std::lround(rel.x));
  m.motion.yrel = static_cast<Sint32>(std::lround(rel.y));
  return m;
}

bool DesktopApp::WindowPointOf(Console& con, const Console::Args& a, size_t first, size_t count, Vector2& out) {
  if (count == 2) {
    if (!ReadFloat(a[first], out.x) || !ReadFloat(a[first + 1], out.y)) {
      con.Error("'" + a[first] + " " + a[first + 1] + "' is not a point (window pixels from the top-left)");
      return false;
    }
    return true;
  }
  std::string path = Unquoted(a[first]);
  GameObject* go = con.world().FindByPath(path);
  if (!go) {
    con.Error("no object '" + path + "'");
    return false;
  }
  ScreenQuad q;
  if (!painter_.DrawnQuad(go->InstanceID(), q)) {
    con.Error("'" + path + "' is not drawn");
    return false;
  }
  out = (q.min() + q.max()) * 0.5f;
  return true;
}

Vector2 DesktopApp::ToWindowPoints(Vector2 px) const {
  return px * Vector2(static_cast<float>(pointW_) / static_cast<float>(std::max(1, pixelW_)),
                      static_cast<float>(pointH_) / static_cast<float>(std::max(1, pixelH_)));
}

void DesktopApp::RegisterInputCommands() {
  Console& c = *console_;
  c.Register("hold", "hold KEY SECONDS", [this](Console& con, const Console::Args& a) {
    float seconds = 0;
    if (a.size() != 2 || !ReadDuration(a, 1, seconds))
      return con.Error("usage: hold KEY SECONDS (a key name such as W, LeftShift; up to 600 s)");
    auto key = KeyFromName(a[0]);
    if (!key || IsMouseKey(*key) || *key == Key::None) return con.Error("unknown key '" + a[0] + "'");
    for (bool down : {true, false}) scripted_.PushEvent(down ? 0 : ScriptedInput::FramesFor(seconds), KeyEvent(*key, down));
    con.Print("hold " + a[0] + " " + a[1]);
  });
  c.Register("look", "look DX DY [SECONDS]", [this](Console& con, const Console::Args& a) {
    float dx = 0, dy = 0, seconds = 0;
    if ((a.size() != 2 && a.size() != 3) || !ReadFloat(a[0], dx) || !ReadFloat(a[1], dy) || !ReadDuration(a, 2, seconds))
      return con.Error("usage: look DX DY [SECONDS] (mouse motion in window points, right and down)");
    // Spread over the time given, a frame's worth at a time, as a hand moves a mouse.
    long steps = std::max(1L, ScriptedInput::FramesFor(seconds) / STEP_FRAMES);
    float sentX = 0, sentY = 0;
    for (long i = 1; i <= steps; ++i) {
      float tx = dx * static_cast<float>(i) / static_cast<float>(steps);
      float ty = dy * static_cast<float>(i) / static_cast<float>(steps);
      // Where the pointer would be with the cursor free; ignored while it is locked.
      SDL_Event m = MotionEvent(Vector2(pointW_ / 2, pointH_ / 2), Vector2(tx - sentX, ty - sentY));
      sentX += static_cast<float>(m.motion.xrel);
      sentY += static_cast<float>(m.motion.yrel);
      scripted_.PushEvent(STEP_FRAMES * (i - 1), m);
    }
    con.Print("look " + a[0] + " " + a[1]);
  });
  c.Register("drag", "drag FROM TO [SECONDS] (each PATH or X Y)", [this](Console& con, const Console::Args& a) {
    // Each end is an object's path or two numbers; the seconds may follow.
    size_t at = 0;
    Vector2 ends[2];
    for (Vector2& end : ends) {
      if (at >= a.size()) return con.Error("usage: drag FROM TO [SECONDS] (each PATH or X Y)");
      float x = 0, y = 0;
      size_t n = at + 1 < a.size() && ReadFloat(a[at], x) && ReadFloat(a[at + 1], y) ? 2 : 1;
      if (!WindowPointOf(con, a, at, n, end)) return;
      at += n;
    }
    Vector2 from = ends[0], to = ends[1];
    float seconds = 0.3f;
    if (a.size() > at + 1 || (a.size() == at + 1 && !ReadDuration(a, at, seconds)))
      return con.Error("usage: drag FROM TO [SECONDS] (each PATH or X Y)");
    Vector2 p0 = ToWindowPoints(from), p1 = ToWindowPoints(to);
    auto motion = [&](Vector2 p, Vector2 rel) { return MotionEvent(p, rel, SDL_BUTTON_LMASK); };
    auto button = [&](Vector2 p, bool down) {
      return ButtonEvent(SDL_BUTTON_LEFT, down, static_cast<Sint32>(std::lround(p.x)), static_cast<Sint32>(std::lround(p.y)));
    };
    scripted_.PushEvent(0, motion(p0, {0, 0}));
    scripted_.PushEvent(0, button(p0, true));
    long steps = std::max(2L, ScriptedInput::FramesFor(seconds) / STEP_FRAMES);
    Vector2 last = p0;
    for (long i = 1; i <= steps; ++i) {
      Vector2 p = p0 + (p1 - p0) * (static_cast<float>(i) / static_cast<float>(steps));
      scripted_.PushEvent(STEP_FRAMES * i, motion(p, p - last));
      last = p;
    }
    scripted_.PushEvent(STEP_FRAMES * (steps + 1), button(p1, false));
    char buf[96];
    std::snprintf(buf, sizeof buf, "drag %.0f %.0f %.0f %.0f", static_cast<double>(from.x), static_cast<double>(from.y),
                  static_cast<double>(to.x), static_cast<double>(to.y));
    con.Print(buf);
  });
  c.Register("pad", "pad connect|disconnect | pad press BUTTON [SECONDS] | pad axis AXIS VALUE [SECONDS]",
             [this](Console& con, const Console::Args& a) {
               const char* usage =
                   "usage: pad connect|disconnect | pad press BUTTON [SECONDS] | pad axis AXIS VALUE [SECONDS] "
                   "(buttons A B X Y Start Back DpadUp ...; axes LeftX LeftY RightX RightY LeftTrigger RightTrigger)";
               if (a.size() == 1 && a[0] == "connect") {
                 if (!scripted_.ConnectPad()) return con.Error("SDL refused a virtual gamepad");
                 return con.Print("pad connected");
               }
               if (a.size() == 1 && a[0] == "disconnect") {
                 scripted_.DisconnectPad();
                 return con.Print("pad disconnected");
               }
               if (!scripted_.padConnected() && !a.empty() && (a[0] == "press" || a[0] == "axis"))
                 return con.Error("no pad: pad connect first");
               float seconds = 0;
               if (a.size() >= 2 && a.size() <= 3 && a[0] == "press") {
                 auto b = ScriptedInput::PadButtonByName(a[1]);
                 if (!b || !ReadDuration(a, 2, seconds)) return con.Error(usage);
                 // Held at least a frame or two, so the game sees it down.
                 long up = std::max(ScriptedInput::FramesFor(seconds), 2 * STEP_FRAMES);
                 scripted_.Schedule(0, [this, b] { scripted_.SetPadButton(*b, true); });
                 scripted_.Schedule(up, [this, b] { scripted_.SetPadButton(*b, false); });
                 return con.Print("pad press " + a[1]);
               }
               float v = 0;
               if (a.size() >= 3 && a.size() <= 4 && a[0] == "axis") {
                 auto ax = ScriptedInput::PadAxisByName(a[1]);
                 if (!ax || !ReadFloat(a[2], v) || !ReadDuration(a, 3, seconds)) return con.Error(usage);
                 scripted_.Schedule(0, [this, ax, v] { scripted_.SetPadAxis(*ax, v); });
                 // With a duration the stick springs back afterwards.
                 if (a.size() == 4)
                   scripted_.Schedule(ScriptedInput::FramesFor(seconds), [this, ax] { scripted_.SetPadAxis(*ax, 0); });
                 return con.Print("pad axis " + a[1] + " " + a[2]);
               }
               con.Error(usage);
             });
}

}  // namespace nk::desktop
