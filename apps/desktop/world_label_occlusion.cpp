// World-space labels against the scene: one ray from the eye to each label's anchor, and the
// same line against the bodies of seated people.
#include "world_label_occlusion.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace nk::desktop {

namespace {

// Squared distance between segments p0-p1 and q0-q1 (the closest points clamped to both).
float SegmentDistance2(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
  const Vector3 u = p1 - p0, v = q1 - q0, w = p0 - q0;
  const float a = glm::dot(u, u), b = glm::dot(u, v), c = glm::dot(v, v), d = glm::dot(u, w), e = glm::dot(v, w);
  const float den = a * c - b * b;
  float s = den > 1e-8f ? std::clamp((b * e - c * d) / den, 0.0f, 1.0f) : 0.0f;
  float t = c > 1e-8f ? (b * s + e) / c : 0.0f;
  if (t < 0 || t > 1) {
    t = std::clamp(t, 0.0f, 1.0f);
    s = a > 1e-8f ? std::clamp((b * t - d) / a, 0.0f, 1.0f) : 0.0f;
  }
  const Vector3 gap = (p0 + u * s) - (q0 + v * t);
  return glm::dot(gap, gap);
}

// Seated people's bodies: their capsules are switched off (so walkers and the placer pass them)
// but they still stand between the eye and the set's number behind them.
std::vector<const CapsuleCollider*> OffCapsules(const Transform* eyeTransform) {
  std::vector<const CapsuleCollider*> out;
  World* world = eyeTransform ? eyeTransform->gameObject()->world() : nullptr;
  if (!world) return out;
  for (CapsuleCollider* c : world->FindObjectsOfType<CapsuleCollider>())
    if (!c->enabled() && !eyeTransform->IsChildOf(c->transform())) out.push_back(c);
  return out;
}

bool CrossesCapsule(const Vector3& from, const Vector3& to, const CapsuleCollider& c) {
  const Transform* t = c.transform();
  const Vector3 axis = c.direction == CapsuleDirection::X   ? Vector3(1, 0, 0)
                       : c.direction == CapsuleDirection::Z ? Vector3(0, 0, 1)
                                                            : Vector3(0, 1, 0);
  const float half = std::max(0.0f, c.height * 0.5f - c.radius);
  const Vector3 a = t->TransformPoint(c.center - axis * half), b = t->TransformPoint(c.center + axis * half);
  const Vector3 scale = t->lossyScale();
  const float r = c.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return SegmentDistance2(from, to, a, b) < r * r;
}

bool Hidden(const Vector3& eye, const Vector3& point, const Transform* eyeTransform, const Transform* labelTransform,
            const std::vector<const CapsuleCollider*>& offBodies) {
  Vector3 d = point - eye;
  float dist = glm::length(d);
  if (dist <= LABEL_OCCLUSION_MARGIN) return false;
  const float reach = dist - LABEL_OCCLUSION_MARGIN;
  std::vector<RaycastHit> hits = Physics::RaycastAll(eye, d / dist, reach, Physics::ALL_LAYERS);
  for (const RaycastHit& h : hits) {
    const Transform* t = h.transform();
    if (!t) continue;
    if (eyeTransform && eyeTransform->IsChildOf(t)) continue;
    return true;
  }
  // A person's own labels (the reaction over its head) are not hidden by its body.
  for (const CapsuleCollider* c : offBodies)
    if (!(labelTransform && labelTransform->IsChildOf(c->transform())) && CrossesCapsule(eye, eye + d / dist * reach, *c))
      return true;
  return false;
}

}  // namespace

bool WorldPointHidden(const Vector3& eye, const Vector3& point, const Transform* eyeTransform,
                      const Transform* labelTransform) {
  return Hidden(eye, point, eyeTransform, labelTransform, OffCapsules(eyeTransform));
}

void DropHiddenWorldCanvases(std::vector<UICanvasDraw>& canvases, const Transform& eye) {
  if (std::all_of(canvases.begin(), canvases.end(), [](const UICanvasDraw& cd) { return cd.overlay; })) return;
  Vector3 from = eye.position();
  const std::vector<const CapsuleCollider*> offBodies = OffCapsules(&eye);
  std::erase_if(canvases, [&](const UICanvasDraw& cd) {
    if (cd.overlay || !cd.canvas) return false;
    return Hidden(from, cd.canvas->transform()->position(), &eye, cd.canvas->transform(), offBodies);
  });
}

}  // namespace nk::desktop
