// The autoplay operator's body: walking along the navmesh through the first-person controller
// (the on-screen stick and sprint), turning the head, aiming and pressing the hands' controls.
#include <algorithm>
#include <cmath>

#include "autoplay/autoplay_operator.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "characters/character_pose.h"

namespace nk {
namespace {

float Flat(Vector3 d) {
  d.y = 0;
  return glm::length(d);
}

// The body's height, for what stands in its way.
constexpr float WALKING_BODY_HEIGHT = 1.8f;

// The nearest point of a solid collider to `p`, on the floor's plane.
Vector3 NearestPointFlat(const Collider* c, const Vector3& p) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
    const OrientedBox b = box->worldBox();
    const Vector3 local = glm::inverse(b.rotation) * (p - b.center);
    const Vector3 clamped = glm::clamp(local, -b.halfExtents, b.halfExtents);
    Vector3 q = b.center + b.rotation * clamped;
    q.y = p.y;
    return q;
  }
  Vector3 lo, hi;
  c->GetWorldBounds(lo, hi);
  return Vector3(std::clamp(p.x, lo.x, hi.x), p.y, std::clamp(p.z, lo.z, hi.z));
}

}  // namespace

float AutoplayOperator::BodyRadius() const {
  PlayerScript* p = player_.Get();
  FirstPersonController* fpc = p ? p->_playerController.Get() : nullptr;
  auto* capsule = fpc ? fpc->GetComponent<CharacterController>() : nullptr;
  return capsule ? capsule->radius : 0.3f;
}

float AutoplayOperator::FurnitureGap(const Vector3& feet, Vector3* away) const {
  const float radius = BodyRadius();
  const float reach = radius + FURNITURE_MARGIN;
  PlayerScript* p = player_.Get();
  const Transform* own = p && p->_playerController ? p->_playerController->transform() : nullptr;
  const Transform* held = p && p->heldObj ? p->heldObj->transform() : nullptr;
  float gap = 1e9f;
  const Vector3 centre = feet + Vector3(0, WALKING_BODY_HEIGHT / 2, 0);
  for (Collider* c : Physics::OverlapBox(centre, Vector3(reach, WALKING_BODY_HEIGHT / 2, reach), Quaternion(1, 0, 0, 0),
                                         Layers::GetMask({"Pickables"}))) {
    const Transform* t = c->transform();
    if ((own && t->IsChildOf(own)) || (held && t->IsChildOf(held))) continue;
    const Vector3 q = NearestPointFlat(c, feet);
    Vector3 d = feet - q;
    d.y = 0;
    const float g = glm::length(d) - radius;
    if (g >= gap) continue;
    gap = g;
    if (away) *away = glm::length(d) > 1e-4f ? d / glm::length(d) : Vector3(0);
  }
  return gap;
}

Vector3 AutoplayOperator::Feet() const {
  PlayerScript* p = player_.Get();
  FirstPersonController* fpc = p ? p->_playerController.Get() : nullptr;
  return fpc ? fpc->transform()->position() : Vector3(0, 0, 0);
}

std::vector<Vector3> AutoplayOperator::PointsAround(Vector3 centre, float radius, bool clearOfFurniture) const {
  std::vector<Vector3> around;
  // Someone standing there (the guard at his post, the mother) is as solid as a wall to the
  // body; the one at the centre is whom the point is around.
  std::vector<Vector3> people;
  for (CharacterPose* who : gameObject()->world()->FindObjectsOfType<CharacterPose>()) {
    const Vector3 at = who->transform()->position();
    if (Flat(at - centre) > 0.4f) people.push_back(at);
  }
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * math::PI / 4;
    Vector3 q = centre + Vector3(std::sin(a), 0, std::cos(a)) * radius;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(Vector3(q.x, plan_.floorY(), q.z), 0.3f, &hit)) continue;
    const Vector3 at(hit.position.x, plan_.floorY(), hit.position.z);
    if (clearOfFurniture && FurnitureGap(at, nullptr) < FURNITURE_MARGIN) continue;
    bool taken = false;
    for (const Vector3& other : people) taken = taken || Flat(other - at) < PERSON_CLEARANCE;
    if (taken) continue;
    around.push_back(at);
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

bool AutoplayOperator::CouldStrike(const GameObject* target, const Vector3& point) const {
  PlayerScript* p = player_.Get();
  if (!p || !target) return false;
  const Vector3 eye = p->transform()->position();
  const Vector3 to = point - eye;
  const float d = glm::length(to);
  if (d < 1e-4f || d > p->raycastDist) return false;
  RaycastHit hit;
  if (!Physics::Raycast(eye, to / d, p->raycastDist, static_cast<uint32_t>(p->raycastLayers), &hit)) return false;
  const GameObject* struck = hit.gameObject();
  return struck && (struck == target || struck->transform()->IsChildOf(target->transform()));
}

Routine AutoplayOperator::Tap(std::string action) {
  gameObject()->world()->Service<InputSystem>().touch().Tap(action);
  // The press is read in the next frame; one more lets it go before the next press.
  co_await NextFrame();
  co_await NextFrame();
}

Routine AutoplayOperator::WalkTo(Vector3 goal, float within) {
  co_await WalkAlong([goal] { return goal; }, within);
}

Routine AutoplayOperator::WalkAlong(std::function<Vector3()> goalNow, float within, std::function<bool()> there) {
  Ref<PlayerScript> p = player_;
  if (!p) co_return;
  if (p->IsDisableFirstPerson) co_await LeaveInteraction();
  // A goal just off the mesh (beside furniture) is walked to where the mesh ends.
  auto onMesh = [&](Vector3 g) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(g, 0.6f, &hit) && Flat(hit.position - g) > within) g = Vector3(hit.position.x, g.y, hit.position.z);
    return g;
  };
  Vector3 goal = onMesh(goalNow());
  TouchControls& touch = gameObject()->world()->Service<InputSystem>().touch();
  NavMeshPath path;
  size_t corner = 0;
  int replanIn = 0, stuck = 0;
  float elapsed = 0, sinceCheck = 0;
  Vector3 checkedAt = Feet();
  while (p && p->_playerController) {
    Vector3 feet = Feet();
    float left = Flat(goal - feet);
    if (left < within || (there && there())) break;
    if (elapsed > walkTimeout || stuck >= 3) {
      // The controller did not get there: move the player as the console's `player at` does.
      p->_playerController->transform()->SetPosition(Vector3(goal.x, feet.y, goal.z));
      ++summary_.teleports;
      break;
    }
    if (--replanIn <= 0) {
      // The goal is read again at each plan: it may be someone on the move.
      goal = onMesh(goalNow());
      path.Clear();
      corner = 0;
      if (NavMesh::CalculatePath(feet, goal, &path)) corner = 1;
      replanIn = 30;
    }
    // Corners are rounded tightly: the mesh keeps only the body's width off the furniture,
    // and a body that cuts a corner shoves chairs and tables out of their sets.
    while (corner < path.corners.size() && Flat(path.corners[corner] - feet) < 0.07f) ++corner;
    // Beyond the end of a walk that cannot reach the goal lies furniture or a wall: as near as
    // the floor goes is there.
    if (corner >= path.corners.size() && path.status == NavMeshPathStatus::PathPartial) break;
    Vector3 next = corner < path.corners.size() ? path.corners[corner] : goal;
    Vector3 d = next - feet;
    d.y = 0;
    float toCorner = Flat(d);
    Vector3 dir = toCorner > 1e-4f ? d / toCorner : Vector3(0, 0, 1);
    // Close to furniture the body slides along it rather than into it, easing off it.
    Vector3 away(0);
    const float gap = FurnitureGap(feet, &away);
    const bool close = gap < FURNITURE_MARGIN && glm::length(away) > 0;
    if (close) {
      const float into = glm::dot(dir, away);
      if (into < 0) dir -= away * into;
      dir += away * (0.5f * (FURNITURE_MARGIN - std::max(gap, 0.0f)) / FURNITURE_MARGIN);
      if (glm::length(dir) > 1e-4f) dir = glm::normalize(dir);
    }
    float yaw = std::atan2(dir.x, dir.z) * math::RAD2DEG;
    p->_playerController->SetLookAngles(0, yaw);
    // Slow down for the last steps to a corner, so the body stops on it instead of beyond, and
    // beside furniture.
    touch.SetMoveStick({0, toCorner < 0.25f || close ? 0.5f : 1.0f});
    touch.SetButton("Sprint", toCorner > 1.5f && !close);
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
