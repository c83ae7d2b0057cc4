// Choosing the live virtual camera and blending the real camera towards it.
#include "platform/render/camera_brain.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_registry.h"

namespace nk {

CameraState CameraBrain::Current() const {
  CameraState s;
  s.position = transform()->position();
  s.rotation = transform()->rotation();
  if (const Camera* cam = GetComponent<Camera>()) s.fieldOfView = cam->fieldOfView;
  return s;
}

void CameraBrain::Apply(const CameraState& s) {
  transform()->SetPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

void CameraBrain::ManualUpdate(float dt) {
  VirtualCamera* best = RenderRegistryOf(this).BestVirtualCamera();
  VirtualCamera* previous = active_.Get();
  if (best != previous) {
    active_ = best;
    // Blend from wherever the camera is now, so a switch in the middle of a blend stays smooth.
    blending_ = best && previous && blendStyle != CameraBlendStyle::Cut && blendTime > 0;
    blendElapsed_ = 0;
    if (blending_) blendFrom_ = Current();
    onCameraActivated.Invoke(best, previous);
  }
  VirtualCamera* live = active_.Get();
  if (!live) {
    blending_ = false;
    return;
  }
  CameraState target = live->State();
  if (blending_) {
    blendElapsed_ += dt;
    float u = math::Clamp01(blendElapsed_ / blendTime);
    float w = blendStyle == CameraBlendStyle::EaseInOut ? u * u * (3 - 2 * u) : u;
    CameraState s;
    s.position = glm::mix(blendFrom_.position, target.position, w);
    s.rotation = math::Slerp(blendFrom_.rotation, target.rotation, w);
    s.fieldOfView = math::Lerp(blendFrom_.fieldOfView, target.fieldOfView, w);
    if (u >= 1) blending_ = false;
    Apply(blending_ ? s : target);
    return;
  }
  Apply(target);
}

void CameraBrain::OnEnable() { RenderRegistryOf(this).brains.Add(this); }
void CameraBrain::OnDisable() { RenderRegistryOf(this).brains.Remove(this); }

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
  t.Default("blendStyle", &CameraBrain::blendStyle);
  t.Default("blendTime", &CameraBrain::blendTime);
  t.Default("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

NK_REGISTER_COMPONENT(CameraBrain)

}  // namespace nk
