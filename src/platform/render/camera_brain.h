// CameraBrain: sits on the real camera and, after LateUpdate each frame, moves it to the live
// virtual camera (the enabled one with the highest priority), blending when the live one changes.
// With no virtual camera enabled the camera stays where it was last put.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/reflect.h"
#include "platform/render/virtual_camera.h"

namespace nk {

class Camera;

enum class CameraBlendStyle { Cut, Linear, EaseInOut };
NK_DESCRIBE_ENUM(CameraBlendStyle, Cut, Linear, EaseInOut)

class CameraBrain : public Component {
  NK_COMPONENT(CameraBrain)

 public:
  CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
  float blendTime = 2.0f;  // seconds
  bool ignoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // Raised when another virtual camera goes live: (incoming, outgoing; either may be null).
  Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

  // Picks the live camera and moves this object (and its Camera's field of view) for `dt`
  // seconds of blending. The world calls it once a frame.
  void ManualUpdate(float dt);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<CameraBrain>& t);

 private:
  CameraState Current() const;
  void Apply(const CameraState& s);

  Ref<VirtualCamera> active_;
  bool blending_ = false;
  float blendElapsed_ = 0;
  CameraState blendFrom_;
};

}  // namespace nk
