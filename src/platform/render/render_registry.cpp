// The registry's virtual-camera queue and the once-a-frame camera brain step.
#include "platform/render/render_registry.h"

#include "platform/core/game_object.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace nk {

RenderRegistry& RenderRegistryOf(const Component* c) { return c->gameObject()->world()->Service<RenderRegistry>(); }

void RenderRegistry::AfterLateUpdate(float dt) {
  float unscaled = world_.time().unscaledDeltaTime;
  for (CameraBrain* b : brains.Live())
    if (b->isActiveAndEnabled()) b->ManualUpdate(b->ignoreTimeScale ? unscaled : dt);
}

void RenderRegistry::AddVirtualCamera(VirtualCamera* v) {
  for (VcamEntry& e : vcams_)
    if (e.cam == v) {
      e.serial = nextSerial_++;
      return;
    }
  vcams_.push_back({Ref<VirtualCamera>(v), nextSerial_++});
}

void RenderRegistry::RemoveVirtualCamera(VirtualCamera* v) {
  std::erase_if(vcams_, [v](const VcamEntry& e) { return e.cam == v || !e.cam; });
}

void RenderRegistry::BumpVirtualCamera(VirtualCamera* v) {
  for (VcamEntry& e : vcams_)
    if (e.cam == v) e.serial = nextSerial_++;
}

VirtualCamera* RenderRegistry::BestVirtualCamera() const {
  VirtualCamera* best = nullptr;
  uint64_t bestSerial = 0;
  for (const VcamEntry& e : vcams_) {
    VirtualCamera* v = e.cam.Get();
    if (!v || !v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority || (v->priority == best->priority && e.serial > bestSerial)) {
      best = v;
      bestSerial = e.serial;
    }
  }
  return best;
}

std::vector<VirtualCamera*> RenderRegistry::VirtualCameras() const {
  std::vector<VirtualCamera*> out;
  for (const VcamEntry& e : vcams_)
    if (VirtualCamera* v = e.cam.Get()) out.push_back(v);
  return out;
}

}  // namespace nk
