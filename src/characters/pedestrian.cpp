// Pedestrian: walking the route, turning towards the next waypoint, vanishing at its end.
#include "characters/pedestrian.h"

#include "characters/pedestrian_system_manager.h"
#include "characters/waypoint.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace nk {

void Pedestrian::Reflect(TypeBuilder<Pedestrian>& t) {
  t.Default("movementType", &Pedestrian::movementType);
  t.Default("_randomMovementType", &Pedestrian::_randomMovementType);
  t.Default("target", &Pedestrian::target);
  t.Default("walkSpeed", &Pedestrian::walkSpeed);
  t.Default("runSpeed", &Pedestrian::runSpeed);
  t.Default("rotationSpeed", &Pedestrian::rotationSpeed);
  t.Default("isDestroyed", &Pedestrian::isDestroyed);
}
NK_REGISTER_COMPONENT(Pedestrian)

void Pedestrian::Start() {
  if (_randomMovementType)
    movementType = Random::Stream(PedestrianSystemManager::STREAM).Range(0, 2) == 0 ? MovementType::WALK : MovementType::RUN;
  if (auto* anim = GetComponent<Animator>()) anim->SetInteger("MoveState", movementType == MovementType::RUN ? 2 : 1);
}

void Pedestrian::Update() {
  const float dt = Time::deltaTime();
  Transform* me = transform();
  me->SetPosition(me->position() + me->forward() * (Speed() * dt));
  Transform* to = target.Get();
  if (!to) return;
  Vector3 look = to->position() - me->position();
  if (glm::length(look) < 1e-4f) return;
  Quaternion want = math::LookRotation(look, me->up());
  me->SetRotation(math::Slerp(me->rotation(), want, math::Clamp01(rotationSpeed * dt)));
}

void Pedestrian::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(Waypoint::TAG)) return;
  Transform* to = target.Get();
  if (!to || other->gameObject() != to->gameObject()) return;
  Waypoint* w = other->GetComponent<Waypoint>();
  if (!w) return;
  if (!w->isSpawnPoint) {
    target = w->GetNextWaypoint(transform());
    return;
  }
  if (isDestroyed) return;
  isDestroyed = true;
  w->DespawnPedi();
  gameObject()->world()->Destroy(gameObject());
}

void Pedestrian::DestroyPedestrian(PedestrianSystemManager* pedestrianSystem) {
  if (isDestroyed) return;
  isDestroyed = true;
  if (pedestrianSystem) pedestrianSystem->DespawnOne();
  gameObject()->world()->Destroy(gameObject());
}

}  // namespace nk
