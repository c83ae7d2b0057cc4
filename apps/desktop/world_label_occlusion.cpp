// World-space labels against the scene: one ray from the eye to each label's anchor.
#include "world_label_occlusion.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace nk::desktop {

bool WorldPointHidden(const Vector3& eye, const Vector3& point, const Transform* eyeTransform) {
  Vector3 d = point - eye;
  float dist = glm::length(d);
  if (dist <= LABEL_OCCLUSION_MARGIN) return false;
  std::vector<RaycastHit> hits = Physics::RaycastAll(eye, d / dist, dist - LABEL_OCCLUSION_MARGIN, Physics::ALL_LAYERS);
  for (const RaycastHit& h : hits) {
    const Transform* t = h.transform();
    if (!t) continue;
    if (eyeTransform && eyeTransform->IsChildOf(t)) continue;
    return true;
  }
  return false;
}

void DropHiddenWorldCanvases(std::vector<UICanvasDraw>& canvases, const Transform& eye) {
  Vector3 from = eye.position();
  std::erase_if(canvases, [&](const UICanvasDraw& cd) {
    if (cd.overlay || !cd.canvas) return false;
    return WorldPointHidden(from, cd.canvas->transform()->position(), &eye);
  });
}

}  // namespace nk::desktop
