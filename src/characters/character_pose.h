// CharacterPose: bends a primitive-built character into the pose of its animator's state —
// walking and running strides, sitting on the chair it was placed at, watching, fighting, a
// recoil when struck, the bomber's fuse, the guard's blow, the ghost's float and the sprite's
// theft — by turning the part pivots (hips, shoulders, elbows, knees) each frame.
// The first-person fists use it too: their "punch" state thrusts the right fist forward.
#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class Animator;
class Transform;

class CharacterPose : public Component {
  NK_COMPONENT(CharacterPose)

 public:
  static void Reflect(TypeBuilder<CharacterPose>& t);

  // The animator read each frame; the one on this object when not set.
  Ref<Animator> animator;
  // Pivots of the model, any of which may be missing (the fists have only the arms). Limbs
  // hang down from their pivot at rest; the pose turns them from that rest.
  Ref<Transform> hips, torso, head;
  Ref<Transform> armL, armR, elbowL, elbowR;
  Ref<Transform> legL, legR, kneeL, kneeR;

  // Seated, the hip pivot sits this high above the character's feet (its own origin): a
  // chair's seat top plus half a thigh.
  float sitHipHeight = 0.53f;
  // ...and this far back, so the thighs lie on the seat rather than past its front.
  float sitHipBack = -0.08f;
  // Thigh swing at walking pace, in degrees, and the pace it belongs to (m/s); faster walkers
  // swing wider. Running swings wider still.
  float walkSwing = 28;
  float runSwing = 50;
  float walkSpeedRef = 1.6f;
  // Metres per stride cycle: the cycle rate follows the character's actual speed.
  float strideLength = 1.2f;
  // Seconds one pose takes to turn into the next when the state changes.
  float blendTime = 0.25f;
  // The recoil when struck.
  float hitDuration = 0.4f;
  // The fists: how far forward the right fist reaches at the height of a punch.
  float punchReach = 0.32f;
  // Both hands hold something in front of the chest while standing and walking (the bomber's
  // bomb).
  bool holdArms = false;
  // How high a floating character's hips hover above where they stand (the ghost).
  float floatHeight = 0.22f;

  // Plays the recoil of a blow over whatever pose the state asks for.
  void Hit();

  // Whether anyone sees the people's poses. The headless game draws nothing, so it turns
  // this off and no limb is turned (but those with colliders); a pose seen again starts from
  // its state's pose at once.
  // On unless a front end says otherwise.
  static void SetPosesSeen(bool seen);
  static bool PosesSeen();

  void Start() override;
  void LateUpdate() override;

  enum Part { Hips, Torso, Head, ArmL, ArmR, ElbowL, ElbowR, LegL, LegR, KneeL, KneeR, PART_COUNT };
  // Turns (Euler degrees from rest) and shifts (in the parent's units) of every part.
  struct Pose {
    std::array<Vector3, PART_COUNT> angles{};
    std::array<Vector3, PART_COUNT> offsets{};
  };

 private:
  // Per-instance state; a copy made by Instantiate starts afresh.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    std::array<Vector3, PART_COUNT> restPosition{};
    std::array<Quaternion, PART_COUNT> restRotation{};
    Pose current;
    // The pose being left and how far the change has come (1: done).
    Pose from;
    float blend = 1;
    // The kind of pose shown; -1 before the first frame.
    int kind = -1;
    // Hip height at rest above the feet, and parent units per unit of the character's own.
    float restHipHeight = 0;
    float hipParentScale = 1;
    Vector3 lastPosition{};
    float speed = 0;
    float stride = 0;
    float hitLeft = 0;
    // Some part carries a collider, so its pose matters to the physics.
    bool limbsCollide = false;
  };
  Runtime rt_;

  Transform* PartTransform(int part) const;
  void CaptureRest();
  // The pose the state asks for now; returns which kind of pose it is.
  int TargetPose(Pose& out, float dt);
};

}  // namespace nk
