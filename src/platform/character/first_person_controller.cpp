// FirstPersonController: mouse and stick look, walking, sprinting, jumping and gravity.
#include "platform/character/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/character/first_person_input.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/render/virtual_camera.h"

namespace nk {
namespace {

// Downward speed kept while standing, so the capsule stays pressed to the floor and walks
// down slopes and small steps instead of hopping off them.
constexpr float GROUND_STICK_SPEED = -2.0f;
constexpr float TERMINAL_SPEED = -50.0f;

// Euler x in [0, 90] ∪ [270, 360) as a signed pitch.
float SignedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void FirstPersonController::Reflect(TypeBuilder<FirstPersonController>& t) {
  t.Default("MoveSpeed", &FirstPersonController::MoveSpeed);
  t.Default("SprintSpeed", &FirstPersonController::SprintSpeed);
  t.Default("JumpHeight", &FirstPersonController::JumpHeight);
  t.Default("Gravity", &FirstPersonController::Gravity);
  t.Default("LookSpeed", &FirstPersonController::LookSpeed);
  t.Default("pitchLimit", &FirstPersonController::pitchLimit);
  t.Default("headHeight", &FirstPersonController::headHeight);
  t.Field("eye", &FirstPersonController::eye);
  t.Default("invertY", &FirstPersonController::invertY);
  t.Default("fieldOfView", &FirstPersonController::fieldOfView);
  t.Default("view", &FirstPersonController::view);
  t.ReadOnly("Pitch", &FirstPersonController::pitch);
  t.ReadOnly("Yaw", &FirstPersonController::yaw);
  t.ReadOnly("IsGrounded", &FirstPersonController::isGrounded);
}

void FirstPersonController::Awake() {
  body_ = GetComponent<CharacterController>();
  input_ = GetComponent<FirstPersonInput>();
  // The input state is part of the controller's contract; a body built without one gets one.
  if (!input_) input_ = gameObject()->AddComponent<FirstPersonInput>();
  // Before any Start, so that whatever records the eye's resting height (the head bob) sees it.
  if (eye) {
    Vector3 p = eye->localPosition();
    eye->SetLocalPosition({p.x, headHeight, p.z});
  }
}

void FirstPersonController::OnEnable() {
  // Something else may have turned the body or the eye while this was off (a cutscene, the
  // operator's screen): carry on from where they point now.
  ReadLookFromTransforms();
  verticalVelocity_ = 0;
  ApplyFieldOfView();
}

void FirstPersonController::ApplyFieldOfView() {
  if (VirtualCamera* v = view.Get(); v && std::isfinite(fieldOfView) && fieldOfView > 0) v->fieldOfView = fieldOfView;
}

void FirstPersonController::ReadLookFromTransforms() {
  yaw_ = math::EulerAngles(transform()->localRotation()).y;
  pitch_ = eye ? math::Clamp(SignedAngle(math::EulerAngles(eye->localRotation()).x), -pitchLimit, pitchLimit) : 0;
}

void FirstPersonController::SetLookAngles(float pitch, float yaw) {
  pitch_ = math::Clamp(pitch, -pitchLimit, pitchLimit);
  yaw_ = math::Repeat360(yaw);
  ApplyLook();
}

void FirstPersonController::ApplyLook() {
  transform()->SetLocalRotation(math::Euler(0, yaw_, 0));
  if (eye) eye->SetLocalRotation(math::Euler(pitch_, 0, 0));
}

bool FirstPersonController::isGrounded() const { return body_ && body_->isGrounded(); }

void FirstPersonController::Update() {
  // Before the pause test: a setting changed in the pause menu shows at once.
  ApplyFieldOfView();
  const float dt = Time::deltaTime();
  // Paused (time scale 0): the view holds still as well as the body.
  if (dt <= 0 || !input_) return;
  input_->Refresh();

  // Look: mouse up (positive "Mouse Y") raises the view, which is a negative pitch.
  const Vector2 look = input_->look;
  if (std::isfinite(look.x) && std::isfinite(look.y) && (look.x != 0 || look.y != 0)) {
    yaw_ = math::Repeat360(yaw_ + look.x * LookSpeed);
    const float up = invertY ? -look.y : look.y;
    pitch_ = math::Clamp(pitch_ - up * LookSpeed, -pitchLimit, pitchLimit);
    ApplyLook();
  }

  if (!body_ || !body_->isActiveAndEnabled()) {
    // No collision body (or the game switched it off to hold the player in place).
    if (!body_ && !warnedNoBody_) {
      warnedNoBody_ = true;
      Log::Error("input", "FirstPersonController on " + gameObject()->Path() + " has no CharacterController");
    }
    return;
  }

  // Walk: keys give full speed in any direction, diagonals included; a stick gives its tilt.
  Vector2 move = input_->move;
  if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = {0, 0};
  const float amount = std::min(1.0f, glm::length(move));
  Vector3 horizontal{0, 0, 0};
  if (amount > 1e-4f) {
    const Vector2 dir = glm::normalize(move);
    const Vector3 forward = math::Euler(0, yaw_, 0) * math::Forward();
    const Vector3 right = math::Euler(0, yaw_, 0) * math::Right();
    const float speed = (input_->sprint ? SprintSpeed : MoveSpeed) * amount;
    horizontal = (right * dir.x + forward * dir.y) * std::max(0.0f, speed);
  }

  // Fall and jump. The step moves by the mean of the speeds at its two ends, which is exact
  // under constant gravity, so a jump tops out at JumpHeight at any frame rate.
  const bool grounded = body_->isGrounded();
  if (grounded && verticalVelocity_ < 0) verticalVelocity_ = GROUND_STICK_SPEED;
  if (grounded && input_->jump && JumpHeight > 0 && Gravity < 0)
    verticalVelocity_ = std::sqrt(2.0f * JumpHeight * -Gravity);
  const float before = verticalVelocity_;
  verticalVelocity_ = std::max(TERMINAL_SPEED, verticalVelocity_ + Gravity * dt);
  const float rise = 0.5f * (before + verticalVelocity_) * dt;

  const CollisionFlags hit = body_->Move(horizontal * dt + Vector3(0, rise, 0));
  // A head against the ceiling ends the rise at once instead of sticking to it.
  if (HasFlag(hit, CollisionFlags::Above) && verticalVelocity_ > 0) verticalVelocity_ = 0;
}

NK_REGISTER_COMPONENT(FirstPersonController)

}  // namespace nk
