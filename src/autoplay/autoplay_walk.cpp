// The autoplay operator's body: walking along the navmesh through the first-person controller
// (the on-screen stick and sprint), turning the head, aiming and pressing the hands' controls.
#include <algorithm>
#include <cmath>

#include "autoplay/autoplay_operator.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics_types.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"

namespace nk {
namespace {

float Flat(Vector3 d) {
  d.y = 0;
  return glm::length(d);
}

}  // namespace

Vector3 AutoplayOperator::Feet() const {
  PlayerScript* p = player_.Get();
  FirstPersonController* fpc = p ? p->_playerController.Get() : nullptr;
  return fpc ? fpc->transform()->position() : Vector3(0, 0, 0);
}

std::vector<Vector3> AutoplayOperator::PointsAround(Vector3 centre, float radius) const {
  std::vector<Vector3> around;
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * math::PI / 4;
    Vector3 q = centre + Vector3(std::sin(a), 0, std::cos(a)) * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(Vector3(q.x, plan_.floorY(), q.z), 0.3f, &hit))
      around.push_back(Vector3(hit.position.x, plan_.floorY(), hit.position.z));
  }
  Vector3 feet = Feet();
  std::sort(around.begin(), around.end(),
            [&](const Vector3& a, const Vector3& b) { return glm::length(a - feet) < glm::length(b - feet); });
  return around;
}

void AutoplayOperator::StopWalking() {
  TouchControls& touch = gameObject()->world()->Service<InputSystem>().touch();
  touch.SetMoveStick({0, 0});
  touch.SetButton("Sprint", false);
}

void AutoplayOperator::Face(const Vector3& point) {
  PlayerScript* p = player_.Get();
  FirstPersonController* fpc = p ? p->_playerController.Get() : nullptr;
  if (!fpc) return;
  Vector3 d = point - p->transform()->position();
  float flat = Flat(d);
  if (flat < 1e-4f && std::abs(d.y) < 1e-4f) return;
  // Yaw 0 looks along +z; a positive pitch looks down.
  fpc->SetLookAngles(-std::atan2(d.y, flat) * math::RAD2DEG, std::atan2(d.x, d.z) * math::RAD2DEG);
}

bool AutoplayOperator::AimHits(const GameObject* target) {
  PlayerScript* p = player_.Get();
  if (!p || !target || !p->CastAimRay()) return false;
  GameObject* struck = p->hit.gameObject();
  return struck && (struck == target || struck->transform()->IsChildOf(target->transform()));
}

Routine AutoplayOperator::Tap(std::string action) {
  gameObject()->world()->Service<InputSystem>().touch().Tap(action);
  // The press is read in the next frame; one more lets it go before the next press.
  co_await NextFrame();
  co_await NextFrame();
}

Routine AutoplayOperator::WalkTo(Vector3 goal, float within) {
  Ref<PlayerScript> p = player_;
  if (!p) co_return;
  if (p->IsDisableFirstPerson) co_await LeaveInteraction();
  NavMeshHit onMesh;
  // A goal just off the mesh (beside furniture) is walked to where the mesh ends.
  if (NavMesh::SamplePosition(goal, 0.6f, &onMesh) && Flat(onMesh.position - goal) > within)
    goal = Vector3(onMesh.position.x, goal.y, onMesh.position.z);
  TouchControls& touch = gameObject()->world()->Service<InputSystem>().touch();
  NavMeshPath path;
  size_t corner = 0;
  int replanIn = 0, stuck = 0;
  float elapsed = 0, sinceCheck = 0;
  Vector3 checkedAt = Feet();
  while (p && p->_playerController) {
    Vector3 feet = Feet();
    float left = Flat(goal - feet);
    if (left < within) break;
    if (elapsed > walkTimeout || stuck >= 3) {
      // The controller did not get there: move the player as the console's `player at` does.
      p->_playerController->transform()->SetPosition(Vector3(goal.x, feet.y, goal.z));
      ++summary_.teleports;
      break;
    }
    if (--replanIn <= 0) {
      path.Clear();
      corner = 0;
      if (NavMesh::CalculatePath(feet, goal, &path)) corner = 1;
      replanIn = 30;
    }
    // Corners are rounded tightly: the mesh keeps only the body's width off the furniture,
    // and a body that cuts a corner shoves chairs and tables out of their sets.
    while (corner < path.corners.size() && Flat(path.corners[corner] - feet) < 0.07f) ++corner;
    Vector3 next = corner < path.corners.size() ? path.corners[corner] : goal;
    Vector3 d = next - feet;
    float yaw = std::atan2(d.x, d.z) * math::RAD2DEG;
    p->_playerController->SetLookAngles(0, yaw);
    // Slow down for the last steps to a corner, so the body stops on it instead of beyond.
    float toCorner = Flat(d);
    touch.SetMoveStick({0, toCorner < 0.25f ? 0.5f : 1.0f});
    touch.SetButton("Sprint", toCorner > 1.5f);
    co_await NextFrame();
    float dt = Time::deltaTime();
    elapsed += dt;
    sinceCheck += dt;
    if (sinceCheck >= 1) {
      if (Flat(Feet() - checkedAt) < 0.3f) {
        ++stuck;
        replanIn = 0;
      }
      checkedAt = Feet();
      sinceCheck = 0;
    }
  }
  StopWalking();
  co_await NextFrame();
}

}  // namespace nk
