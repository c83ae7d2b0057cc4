// FirstPersonController: walks, sprints, jumps and looks on the body's CharacterController.
#pragma once
#include "platform/character/first_person_input.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"

namespace nk {

class VirtualCamera;

// Sits on the player's body next to a CharacterController and a FirstPersonInput. Yaw turns
// the body; pitch turns only the eye (the camera node below it), clamped to ±pitchLimit, and a
// positive pitch looks down. The game sets the speeds at run time (skills, locking the player
// in place) and disables the component while another view has the screen; disabled, it
// neither reads input nor falls.
class FirstPersonController : public Component {
  NK_COMPONENT(FirstPersonController)
 public:
  static void Reflect(TypeBuilder<FirstPersonController>& t);

  float MoveSpeed = 4.0f;    // metres per second
  float SprintSpeed = 6.0f;  // metres per second, while sprint is held
  float JumpHeight = 1.2f;   // metres at the top of a jump
  float Gravity = -15.0f;    // metres per second squared; a bit above earth's for a crisp fall
  float LookSpeed = 1.0f;    // degrees per unit of "Mouse X"/"Mouse Y": the look sensitivity
  float pitchLimit = 89.0f;  // degrees either way
  float headHeight = 1.6f;   // the eye's local height above the body's origin (its feet)
  Ref<Transform> eye;        // the camera node that pitches
  // Settings the player chooses. The walking view's virtual camera, when given, takes its
  // field of view from here every frame, so the setting is what the player sees.
  bool invertY = false;
  float fieldOfView = 60.0f;
  Ref<VirtualCamera> view;

  float pitch() const { return pitch_; }
  float yaw() const { return yaw_; }
  // Turns the view at once (cutscenes, teleports); pitch is clamped like mouse look.
  void SetLookAngles(float pitch, float yaw);
  float verticalVelocity() const { return verticalVelocity_; }
  bool isGrounded() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ApplyLook();
  void ApplyFieldOfView();
  void ReadLookFromTransforms();

  Ref<CharacterController> body_;
  Ref<FirstPersonInput> input_;
  float pitch_ = 0;
  float yaw_ = 0;
  float verticalVelocity_ = 0;
  bool warnedNoBody_ = false;
};

}  // namespace nk
