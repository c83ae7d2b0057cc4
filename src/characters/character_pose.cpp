// CharacterPose: the poses of the animator's states, blended into the part pivots each frame.
#include "characters/character_pose.h"

#include <cmath>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace nk {

void CharacterPose::Reflect(TypeBuilder<CharacterPose>& t) {
  t.Default("animator", &CharacterPose::animator);
  t.Default("hips", &CharacterPose::hips);
  t.Default("torso", &CharacterPose::torso);
  t.Default("head", &CharacterPose::head);
  t.Default("armL", &CharacterPose::armL);
  t.Default("armR", &CharacterPose::armR);
  t.Default("elbowL", &CharacterPose::elbowL);
  t.Default("elbowR", &CharacterPose::elbowR);
  t.Default("legL", &CharacterPose::legL);
  t.Default("legR", &CharacterPose::legR);
  t.Default("kneeL", &CharacterPose::kneeL);
  t.Default("kneeR", &CharacterPose::kneeR);
  t.Default("sitHipHeight", &CharacterPose::sitHipHeight);
  t.Default("sitHipBack", &CharacterPose::sitHipBack);
  t.Default("walkSwing", &CharacterPose::walkSwing);
  t.Default("runSwing", &CharacterPose::runSwing);
  t.Default("walkSpeedRef", &CharacterPose::walkSpeedRef);
  t.Default("strideLength", &CharacterPose::strideLength);
  t.Default("blendTime", &CharacterPose::blendTime);
  t.Default("hitDuration", &CharacterPose::hitDuration);
  t.Default("punchReach", &CharacterPose::punchReach);
  t.Default("holdArms", &CharacterPose::holdArms);
  t.Default("floatHeight", &CharacterPose::floatHeight);
  t.Method("Hit", &CharacterPose::Hit);
}
NK_REGISTER_COMPONENT(CharacterPose)

namespace {

constexpr float TAU = 6.2831853f;
// Above this a jump of the character is a placement (sitting down, a snap back onto the
// floor), not walking.
constexpr float MAX_WALK_SPEED = 8;

bool g_posesSeen = true;

enum class Kind { Idle, Walk, Run, Sit, Watch, Fight, Hit, Punch, Fuse, Blow, Float, Drift, Steal, Phone, Wave, Cheer };

using Part = CharacterPose::Part;
using Pose = CharacterPose::Pose;

float Smooth(float x) {
  x = math::Clamp01(x);
  return x * x * (3 - 2 * x);
}

// Limbs hang down from their pivots: a negative x turn swings one forward, a positive x turn
// bends a knee back; a torso or head turned by positive x leans forward.
void Idle(Pose& p, float t) {
  p.angles[Part::Torso].x = 1.2f * std::sin(TAU * t);
  p.angles[Part::ArmL].z = -4;
  p.angles[Part::ArmR].z = 4;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -6;
  // The fists bob gently while nothing happens.
  p.offsets[Part::ArmL].y = p.offsets[Part::ArmR].y = 0.006f * std::sin(TAU * t);
}

void Stride(Pose& p, float phase, float swing, bool run) {
  const float s = std::sin(TAU * phase);
  const float c = std::cos(TAU * phase);
  const float knee = run ? 80.f : 35.f;
  const float arm = swing * (run ? 1.f : 0.8f);
  p.angles[Part::LegL].x = -swing * s;
  p.angles[Part::LegR].x = swing * s;
  // A knee bends while its leg swings through.
  p.angles[Part::KneeL].x = knee * std::fmax(0.f, c);
  p.angles[Part::KneeR].x = knee * std::fmax(0.f, -c);
  p.angles[Part::ArmL].x = arm * s;
  p.angles[Part::ArmR].x = -arm * s;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = run ? -75.f : -12.f;
  p.angles[Part::Torso].x = run ? 12.f : 3.f;
  p.offsets[Part::Hips].y = (run ? 0.03f : 0.015f) * std::cos(2 * TAU * phase);
}

// Thighs on the seat, shins down to the floor, forearms forward to the keyboard.
void Sit(Pose& p, float t, const Vector3& hipShift) {
  p.offsets[Part::Hips] = hipShift;
  p.angles[Part::LegL].x = p.angles[Part::LegR].x = -84;
  p.angles[Part::KneeL].x = p.angles[Part::KneeR].x = 84;
  p.angles[Part::Torso].x = -4;
  p.angles[Part::Head].x = 8;
  p.angles[Part::ArmL].x = p.angles[Part::ArmR].x = -35;
  // Typing and clicking.
  p.angles[Part::ElbowL].x = -55 + 3 * std::sin(TAU * 4 * t);
  p.angles[Part::ElbowR].x = -55 + 3 * std::sin(TAU * 3 * t + 1);
}

// Standing behind a player with hands on hips, looking down at the screen.
void Watch(Pose& p, float t) {
  p.angles[Part::ArmL].z = -35;
  p.angles[Part::ArmR].z = 35;
  p.angles[Part::ElbowL].z = 75;
  p.angles[Part::ElbowR].z = -75;
  p.angles[Part::Head].x = 12;
  p.angles[Part::Torso].z = 1.5f * std::sin(TAU * t);
}

// Fists up, punching left and right in turn.
void Fight(Pose& p, float t) {
  const float left = std::fmax(0.f, std::sin(TAU * t));
  const float right = std::fmax(0.f, -std::sin(TAU * t));
  p.angles[Part::ArmL].x = math::Lerp(-60, -90, left);
  p.angles[Part::ElbowL].x = math::Lerp(-90, -5, left);
  p.angles[Part::ArmR].x = math::Lerp(-60, -90, right);
  p.angles[Part::ElbowR].x = math::Lerp(-90, -5, right);
  p.angles[Part::Torso].x = 8;
  p.angles[Part::Torso].y = 12 * (right - left);
  p.angles[Part::LegL].x = -18;
  p.angles[Part::LegR].x = 12;
  p.angles[Part::KneeL].x = p.angles[Part::KneeR].x = 15;
  p.offsets[Part::Hips].y = 0.02f * std::fabs(std::sin(2 * TAU * t));
}

// Thrown back by a blow.
void Recoil(Pose& p) {
  p.angles[Part::Torso].x = -14;
  p.angles[Part::Head].x = -22;
  p.angles[Part::ArmL].x = p.angles[Part::ArmR].x = -25;
  p.angles[Part::ArmL].z = -30;
  p.angles[Part::ArmR].z = 30;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -40;
}

// The first-person fists: the right one shoots out and comes back over the swing.
void Punch(Pose& p, float t, float reach) {
  const float e = t < 0.35f ? Smooth(t / 0.35f) : 1 - Smooth((t - 0.35f) / 0.65f);
  p.offsets[Part::ArmR] = Vector3(-0.03f * e, 0.05f * e, reach * e);
  p.angles[Part::ArmR].x = -6 * e;
  p.offsets[Part::ArmL] = Vector3(0, -0.02f * e, -0.05f * e);
}

// Both forearms forward and in, the hands meeting in front of the chest.
void HoldInFront(Pose& p) {
  p.angles[Part::ArmL].x = p.angles[Part::ArmR].x = -38;
  p.angles[Part::ArmL].z = 12;
  p.angles[Part::ArmR].z = -12;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -62;
  p.angles[Part::ElbowL].y = 25;
  p.angles[Part::ElbowR].y = -25;
}

// The fuse burns: the bomb held high in both hands, the whole man shaking with glee.
void Fuse(Pose& p, float t) {
  const float shake = std::sin(TAU * 6 * t);
  p.angles[Part::ArmL].x = p.angles[Part::ArmR].x = -160;
  p.angles[Part::ArmL].z = 14;
  p.angles[Part::ArmR].z = -14;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -25;
  p.angles[Part::Torso].x = -8 + 2 * shake;
  p.angles[Part::Torso].z = 3 * shake;
  p.angles[Part::Head].x = -20;
  p.angles[Part::LegL].z = -6;
  p.angles[Part::LegR].z = 6;
  p.offsets[Part::Hips].y = 0.01f * std::fabs(shake);
}

// The guard's blow: the baton raised over the right shoulder, then brought down hard.
void Blow(Pose& p, float n) {
  const float up = n < 0.4f ? Smooth(n / 0.4f) : 0;
  const float down = n < 0.4f ? 0 : Smooth((n - 0.4f) / 0.15f) * (1 - Smooth((n - 0.7f) / 0.3f));
  const float raise = n < 0.4f ? up : 1 - Smooth((n - 0.4f) / 0.15f);
  p.angles[Part::ArmR].x = -165 * raise - 60 * down;
  p.angles[Part::ArmR].z = -10 * raise;
  p.angles[Part::ElbowR].x = -50 * raise - 10 * down;
  p.angles[Part::Torso].x = -6 * raise + 18 * down;
  p.angles[Part::Torso].y = -14 * raise + 10 * down;
  p.angles[Part::ArmL].x = -25 * down;
  p.angles[Part::LegL].x = -20 * (raise + down);
  p.angles[Part::KneeL].x = 12 * (raise + down);
  p.angles[Part::LegR].x = 10 * down;
}

// A ghost hovers with its arms held out before it; drifting, it leans into the way it goes.
void Float(Pose& p, float t, float height, bool drift) {
  p.offsets[Part::Hips].y = height + 0.05f * std::sin(TAU * t);
  p.angles[Part::LegL].x = p.angles[Part::LegR].x = drift ? 14.f : 4.f;
  p.angles[Part::KneeL].x = p.angles[Part::KneeR].x = drift ? 18.f : 6.f;
  p.angles[Part::ArmL].x = p.angles[Part::ArmR].x = -80 + 4 * std::sin(TAU * t + 1);
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -8;
  p.angles[Part::Torso].x = drift ? 10.f : 2.f;
  p.angles[Part::Head].x = 14;
  p.angles[Part::Head].z = 8 * std::sin(TAU * 0.5f * t);
}

// Crouched at the money, grabbing with one hand after the other.
void Steal(Pose& p, float t) {
  const float l = std::fmax(0.f, std::sin(TAU * 2 * t));
  const float r = std::fmax(0.f, -std::sin(TAU * 2 * t));
  p.offsets[Part::Hips].y = -0.08f;
  p.angles[Part::LegL].x = p.angles[Part::LegR].x = -40;
  p.angles[Part::KneeL].x = p.angles[Part::KneeR].x = 70;
  p.angles[Part::Torso].x = 30;
  p.angles[Part::Head].x = -15;
  p.angles[Part::ArmL].x = -70 - 40 * l;
  p.angles[Part::ArmR].x = -70 - 40 * r;
  p.angles[Part::ElbowL].x = -50 + 40 * l;
  p.angles[Part::ElbowR].x = -50 + 40 * r;
}

// The street's people: walking with a phone held to the ear, waving, cheering with both arms.
void PhoneArm(Pose& p) {
  p.angles[Part::ArmR].x = -25;
  p.angles[Part::ArmR].z = 20;
  p.angles[Part::ElbowR].x = -140;
  p.angles[Part::ElbowR].z = -20;
  p.angles[Part::Head].z = -6;
}

void Wave(Pose& p, float t) {
  Idle(p, t);
  p.angles[Part::ArmR].x = -20;
  p.angles[Part::ArmR].z = 150;
  p.angles[Part::ElbowR].z = -25 + 30 * std::sin(TAU * 2 * t);
  p.angles[Part::Head].y = -8;
}

void Cheer(Pose& p, float t) {
  const float bob = std::fabs(std::sin(TAU * t));
  p.angles[Part::ArmL].z = -160 + 15 * bob;
  p.angles[Part::ArmR].z = 160 - 15 * bob;
  p.angles[Part::ElbowL].x = p.angles[Part::ElbowR].x = -10;
  p.angles[Part::Head].x = -10;
  p.offsets[Part::Hips].y = 0.06f * bob;
}

void Blend(Pose& into, const Pose& towards, float k) {
  for (int i = 0; i < Part::PART_COUNT; ++i) {
    into.angles[i] += (towards.angles[i] - into.angles[i]) * k;
    into.offsets[i] += (towards.offsets[i] - into.offsets[i]) * k;
  }
}

Kind KindOf(std::string_view state) {
  if (state == "walk") return Kind::Walk;
  if (state == "run") return Kind::Run;
  if (state == "sit") return Kind::Sit;
  if (state == "watch") return Kind::Watch;
  if (state == "fight") return Kind::Fight;
  if (state == "hit") return Kind::Hit;
  if (state == "punch") return Kind::Punch;
  if (state == "fuse") return Kind::Fuse;
  if (state == "blow") return Kind::Blow;
  if (state == "float") return Kind::Float;
  if (state == "drift") return Kind::Drift;
  if (state == "steal") return Kind::Steal;
  if (state == "phone") return Kind::Phone;
  if (state == "wave") return Kind::Wave;
  if (state == "cheer") return Kind::Cheer;
  return Kind::Idle;
}

}  // namespace

Transform* CharacterPose::PartTransform(int part) const {
  switch (part) {
    case Part::Hips: return hips.Get();
    case Part::Torso: return torso.Get();
    case Part::Head: return head.Get();
    case Part::ArmL: return armL.Get();
    case Part::ArmR: return armR.Get();
    case Part::ElbowL: return elbowL.Get();
    case Part::ElbowR: return elbowR.Get();
    case Part::LegL: return legL.Get();
    case Part::LegR: return legR.Get();
    case Part::KneeL: return kneeL.Get();
    case Part::KneeR: return kneeR.Get();
    default: return nullptr;
  }
}

void CharacterPose::Hit() { rt_.hitLeft = hitDuration; }

void CharacterPose::Start() {
  if (!animator) animator = GetComponent<Animator>();
  CaptureRest();
  // Limbs with colliders (the bomber's, for his fall) touch the world: they are posed seen
  // or not.
  rt_.limbsCollide = false;
  for (int i = 0; i < Part::PART_COUNT && !rt_.limbsCollide; ++i)
    if (Transform* t = PartTransform(i)) rt_.limbsCollide = t->gameObject()->GetComponentInChildren<Collider>(true) != nullptr;
}

void CharacterPose::CaptureRest() {
  for (int i = 0; i < Part::PART_COUNT; ++i) {
    if (Transform* t = PartTransform(i)) {
      rt_.restPosition[i] = t->localPosition();
      rt_.restRotation[i] = t->localRotation();
    }
  }
  if (Transform* h = hips.Get()) {
    // Seat heights are the character's own units; the hips may sit under a scaled model.
    rt_.restHipHeight = transform()->InverseTransformPoint(h->position()).y;
    const float own = transform()->lossyScale().y;
    const float parent = h->parent() ? h->parent()->lossyScale().y : own;
    rt_.hipParentScale = parent > 0 ? own / parent : 1;
  }
  rt_.lastPosition = transform()->position();
}

int CharacterPose::TargetPose(Pose& out, float dt) {
  out = Pose{};
  Animator* anim = animator.Get();
  const Kind kind = anim ? KindOf(anim->currentStateName()) : Kind::Idle;
  const float n = anim ? anim->normalizedTime() : 0;
  const float t = n - std::floor(n);

  switch (kind) {
    case Kind::Walk:
    case Kind::Phone:
    case Kind::Run: {
      const bool run = kind == Kind::Run;
      const float ref = run ? 2 * walkSpeedRef : walkSpeedRef;
      const float stride = run ? strideLength * 1.3f : strideLength;
      // Never frozen mid-stride: a walker held back still steps at half pace.
      const float rate = std::fmax(rt_.speed, 0.5f * ref) / std::fmax(stride, 0.1f);
      rt_.stride = std::fmod(rt_.stride + rate * dt, 1.f);
      const float swing = (run ? runSwing : walkSwing) * math::Clamp(rt_.speed / ref, 0.6f, 1.25f);
      Stride(out, rt_.stride, swing, run);
      if (kind == Kind::Phone) PhoneArm(out);
      break;
    }
    case Kind::Sit:
      Sit(out, t, Vector3(0, (sitHipHeight - rt_.restHipHeight) * rt_.hipParentScale, sitHipBack * rt_.hipParentScale));
      break;
    case Kind::Watch: Watch(out, t); break;
    case Kind::Fight: Fight(out, t); break;
    case Kind::Hit: Recoil(out); break;
    // A clip that ended holds at its end, so a finished punch rests.
    case Kind::Punch: Punch(out, math::Clamp01(n), punchReach); break;
    case Kind::Idle: Idle(out, t); break;
    case Kind::Fuse: Fuse(out, t); break;
    case Kind::Blow: Blow(out, math::Clamp01(n)); break;
    case Kind::Float:
    case Kind::Drift: Float(out, t, floatHeight * rt_.hipParentScale, kind == Kind::Drift); break;
    case Kind::Steal: Steal(out, t); break;
    case Kind::Wave: Wave(out, t); break;
    case Kind::Cheer: Cheer(out, t); break;
  }
  if (holdArms && (kind == Kind::Idle || kind == Kind::Walk || kind == Kind::Run)) HoldInFront(out);

  if (rt_.hitLeft > 0) {
    Pose recoil = out;
    Recoil(recoil);
    Blend(out, recoil, Smooth(rt_.hitLeft / std::fmax(hitDuration, 0.01f)));
  }
  return static_cast<int>(kind);
}

void CharacterPose::SetPosesSeen(bool seen) { g_posesSeen = seen; }
bool CharacterPose::PosesSeen() { return g_posesSeen; }

void CharacterPose::LateUpdate() {
  const float dt = Time::deltaTime();

  const Vector3 here = transform()->position();
  if (dt > 0) {
    Vector3 moved = here - rt_.lastPosition;
    moved.y = 0;
    float v = glm::length(moved) / dt;
    if (v > MAX_WALK_SPEED) v = rt_.speed;
    rt_.speed += (v - rt_.speed) * (1 - std::exp(-8 * dt));
  }
  rt_.lastPosition = here;
  rt_.hitLeft = std::fmax(0.f, rt_.hitLeft - dt);
  if (!g_posesSeen && !rt_.limbsCollide) {
    rt_.kind = -1;
    return;
  }

  Pose target;
  const int kind = TargetPose(target, dt);
  if (kind != rt_.kind) {
    // A new state: turn from wherever the parts are now, the first pose at once.
    rt_.from = rt_.current;
    rt_.blend = rt_.kind < 0 ? 1 : 0;
    rt_.kind = kind;
  }
  rt_.blend = blendTime > 0 ? std::fmin(1.f, rt_.blend + dt / blendTime) : 1.f;
  rt_.current = rt_.from;
  Blend(rt_.current, target, Smooth(rt_.blend));

  for (int i = 0; i < Part::PART_COUNT; ++i) {
    Transform* part = PartTransform(i);
    if (!part) continue;
    part->SetLocalPosition(rt_.restPosition[i] + rt_.current.offsets[i]);
    part->SetLocalRotation(rt_.restRotation[i] * math::Euler(rt_.current.angles[i]));
  }
}

}  // namespace nk
