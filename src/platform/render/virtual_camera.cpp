// Virtual camera poses and their registration with the world's camera brains.
#include "platform/render/virtual_camera.h"

#include "platform/render/camera_brain.h"
#include "platform/render/render_registry.h"

namespace nk {

CameraState VirtualCamera::State() const {
  CameraState s;
  s.fieldOfView = fieldOfView;
  if (const Transform* f = follow.Get()) {
    s.position = f->position() + f->rotation() * followOffset;
    s.rotation = f->rotation();
  } else {
    s.position = transform()->position();
    s.rotation = transform()->rotation();
  }
  if (const Transform* target = lookAt.Get()) {
    Vector3 d = target->position() - s.position;
    if (glm::length(d) > math::EPSILON) s.rotation = math::LookRotation(d);
  }
  return s;
}

bool VirtualCamera::isLive() const {
  for (CameraBrain* b : RenderRegistryOf(this).brains.Live())
    if (b->ActiveVirtualCamera() == this) return true;
  return false;
}

void VirtualCamera::MoveToTopOfPrioritySubqueue() { RenderRegistryOf(this).BumpVirtualCamera(this); }

void VirtualCamera::OnEnable() { RenderRegistryOf(this).AddVirtualCamera(this); }
void VirtualCamera::OnDisable() { RenderRegistryOf(this).RemoveVirtualCamera(this); }

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
  t.Default("priority", &VirtualCamera::priority);
  t.Default("fieldOfView", &VirtualCamera::fieldOfView);
  t.Default("follow", &VirtualCamera::follow);
  t.Default("followOffset", &VirtualCamera::followOffset);
  t.Default("lookAt", &VirtualCamera::lookAt);
  t.Method("MoveToTopOfPrioritySubqueue", &VirtualCamera::MoveToTopOfPrioritySubqueue);
}

NK_REGISTER_COMPONENT(VirtualCamera)

}  // namespace nk
