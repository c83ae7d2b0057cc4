// Console commands for the player's body and hands. Moves and turns take effect at once; the
// hands' controls are pressed as input, so they act in the next frame (follow them with wait).
#include <cmath>
#include <string>

#include "building/object_placer.h"
#include "console/command_text.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "platform/character/first_person_controller.h"
#include "platform/console/console.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/character_controller.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"

namespace nk {

void RegisterPlayerCommands(Console& console);

namespace {

constexpr const char* PLAYER_USAGE =
    "player at X Y Z [YAW PITCH] | player aim X Y Z | player interact|throw|punch|place | player rotate +|- | "
    "player view";

PlayerScript* FindPlayer(World& world) {
  if (GameManager* gm = GameManager::Instance())
    if (PlayerScript* p = gm->playerScript.Get()) return p;
  return world.FindObjectOfType<PlayerScript>();
}

FirstPersonController* BodyOf(PlayerScript* p) {
  if (p->_playerController) return p->_playerController.Get();
  return p->PlayerBody ? p->PlayerBody->GetComponent<FirstPersonController>() : nullptr;
}

// X Y Z from a[first], then (when `look`) YAW and PITCH; an error is printed for a bad one.
bool ReadPlace(Console& c, const Console::Args& a, size_t first, bool look, float* out) {
  static const char* const kNames[] = {"X", "Y", "Z", "YAW", "PITCH"};
  for (size_t i = 0; i < (look ? 5u : 3u); ++i) {
    const double limit = i < 3 ? command_text::MAX_COORDINATE : command_text::MAX_DEGREES;
    if (!c.ReadFloat(a[first + i], kNames[i], -limit, limit, out[i])) return false;
  }
  return true;
}

using command_text::Fixed;
using command_text::Point;

void Teleport(Console& c, PlayerScript* p, const Console::Args& a) {
  float v[5] = {0, 0, 0, 0, 0};
  bool withLook = a.size() == 6;
  if (a.size() != 4 && !withLook) return c.Error(std::string("usage: ") + PLAYER_USAGE);
  if (!ReadPlace(c, a, 1, withLook, v)) return;
  FirstPersonController* fpc = BodyOf(p);
  Transform* body = fpc ? fpc->transform() : (p->PlayerBody ? p->PlayerBody->transform() : nullptr);
  if (!body) return c.Error("the player has no body");
  body->SetPosition({v[0], v[1], v[2]});
  if (fpc) {
    if (withLook) fpc->SetLookAngles(v[4], v[3]);
    c.Print("player at " + Point(body->position()) + " yaw " + Fixed(fpc->yaw()) + " pitch " + Fixed(fpc->pitch()));
    return;
  }
  c.Print("player at " + Point(body->position()));
}

void Aim(Console& c, PlayerScript* p, const Console::Args& a) {
  float v[3] = {0, 0, 0};
  if (a.size() != 4) return c.Error(std::string("usage: ") + PLAYER_USAGE);
  if (!ReadPlace(c, a, 1, false, v)) return;
  FirstPersonController* fpc = BodyOf(p);
  if (!fpc) return c.Error("the player has no first-person controller");
  Vector3 d = Vector3(v[0], v[1], v[2]) - p->transform()->position();
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat < 1e-4f && std::abs(d.y) < 1e-4f) return c.Error("that point is at the eye");
  // Yaw 0 looks along +z and 90 along +x; a positive pitch looks down.
  float yaw = std::atan2(d.x, d.z) * math::RAD2DEG;
  float pitch = -std::atan2(d.y, flat) * math::RAD2DEG;
  fpc->SetLookAngles(pitch, yaw);
  c.Print("player aim yaw " + Fixed(fpc->yaw()) + " pitch " + Fixed(fpc->pitch()));
}

// Presses an action for the next frame, as an on-screen button would.
void Press(Console& c, const std::string& action, const std::string& word) {
  c.world().Service<InputSystem>().touch().Tap(action);
  c.Print("player " + word);
}

void Rotate(Console& c, PlayerScript* p, const Console::Args& a) {
  if (a.size() != 2 || (a[1] != "+" && a[1] != "-")) return c.Error("usage: player rotate +|-");
  std::string action = a[1] == "+" ? "RotatePos" : "RotateNeg";
  ObjectPlacer* placer = p->objPlacerScript.Get();
  if (placer && placer->useContinuousRotation) {
    // One second of holding the control.
    InputSystem& in = c.world().Service<InputSystem>();
    const ActionBinding* b = in.bindings().Find(action);
    if (!b || b->keys.empty()) return c.Error("no key is bound to " + action);
    in.InjectKeyHold(b->keys.front(), 1.0f);
    c.Print("player rotate " + a[1] + " 1s");
    return;
  }
  Press(c, action, "rotate " + a[1]);
}

std::string ViewName(const PlayerScript* p) {
  if (p->IsOnWarnetCamera()) return "operator";
  if (p->IsDisableFirstPerson) return "panel";
  return "walking";
}

std::string GhostState(const PlayerScript* p) {
  const ObjectPlacer* placer = p->objPlacerScript.Get();
  if (!placer || !placer->enabled() || !placer->ghostObjInstance) return "none";
  if (!placer->isOnSurface) return "parked";
  return placer->isGhostColliding ? "blocked" : "free";
}

void View(Console& c, PlayerScript* p) {
  std::string hands = "nothing";
  if (GameObject* held = p->heldObj.Get()) hands = held->name() + (p->canThrow ? "" : " (picking up)");
  std::string aim = "nothing";
  if (p->CastAimRay() && p->hit.gameObject())
    aim = p->hit.gameObject()->Path() + " at " + Point(p->hit.point) + " (" + Fixed(p->hit.distance) + " m)";
  std::string line = "player view " + ViewName(p) + " | hands " + hands + " | ghost " + GhostState(p) + " | aim " + aim;
  if (FirstPersonController* fpc = BodyOf(p))
    line += " | at " + Point(fpc->transform()->position()) + " yaw " + Fixed(fpc->yaw()) + " pitch " +
            Fixed(fpc->pitch());
  c.Print(line);
}

void PlayerCommand(Console& c, const Console::Args& a) {
  PlayerScript* p = FindPlayer(c.world());
  if (!p) return c.Error("no player in this scene");
  if (a.empty() || a[0] == "view") return View(c, p);
  const std::string& verb = a[0];
  if (verb == "at") return Teleport(c, p, a);
  if (verb == "aim") return Aim(c, p, a);
  if (verb == "rotate") return Rotate(c, p, a);
  if (a.size() != 1) return c.Error(std::string("usage: ") + PLAYER_USAGE);
  if (verb == "interact") return Press(c, "Interact", verb);
  if (verb == "throw") return Press(c, "Throw", verb);
  if (verb == "punch") return Press(c, "Punch", verb);
  if (verb == "place") return Press(c, "Place", verb);
  c.Error(std::string("usage: ") + PLAYER_USAGE);
}

}  // namespace

void RegisterPlayerCommands(Console& console) { console.Register("player", PLAYER_USAGE, PlayerCommand); }

}  // namespace nk
