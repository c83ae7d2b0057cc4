// VirtualCamera: a camera pose that takes over the real camera while it is the enabled one with
// the highest priority (a CameraBrain on the real camera decides and blends between them).
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace nk {

// What a virtual camera asks of the real one this frame.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;
};

class VirtualCamera : public Component {
  NK_COMPONENT(VirtualCamera)

 public:
  int priority = 10;
  float fieldOfView = 60;  // applied to the real camera while this one is live
  // Without a follow target the pose is this object's own. With one, the position is the
  // target's plus `followOffset` in the target's axes, and the rotation is the target's.
  Ref<Transform> follow;
  Vector3 followOffset{0, 0, 0};
  // Turns the view towards this target when set.
  Ref<Transform> lookAt;

  CameraState State() const;
  // Whether a brain currently shows this camera.
  bool isLive() const;
  // Puts this camera first among those of equal priority, as if it had just been enabled.
  void MoveToTopOfPrioritySubqueue();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<VirtualCamera>& t);
};

}  // namespace nk
