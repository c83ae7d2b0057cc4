// Mirror of z between the scene's left-handed space and OpenGL's right-handed one.
#include "gl_space.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace nk::gl_space {

namespace {
// S = diag(1, 1, -1): its own inverse, so the same product goes both ways.
Matrix4 Mirror(const Matrix4& m) {
  const Matrix4 s = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  return s * m * s;
}
}  // namespace

Vector3 ToGl(const Vector3& v) { return {v.x, v.y, -v.z}; }
Vector3 FromGl(const Vector3& v) { return {v.x, v.y, -v.z}; }

// S·R·S for a rotation: the axis is mirrored and, since a mirror swaps handedness, the angle's
// sense flips with it, which leaves (w, -x, -y, z).
Quaternion ToGl(const Quaternion& q) { return Quaternion(q.w, -q.x, -q.y, q.z); }
Quaternion FromGl(const Quaternion& q) { return Quaternion(q.w, -q.x, -q.y, q.z); }

Matrix4 SceneToGl() { return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)); }
Matrix4 ToGl(const Matrix4& m) { return Mirror(m); }
Matrix4 FromGl(const Matrix4& m) { return Mirror(m); }

Matrix4 ModelMatrix(const Transform& t) { return ToGl(t.localToWorldMatrix()); }

Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
  // The eye's pose in GL space, whose +z is the scene's backward: its inverse looks down -z.
  Matrix4 pose = glm::translate(Matrix4(1.0f), ToGl(position)) * glm::mat4_cast(ToGl(glm::normalize(rotation)));
  return glm::inverse(pose);
}

Matrix4 ViewMatrix(const Camera& camera) {
  const Transform* t = camera.transform();
  return ViewMatrix(t->position(), t->rotation());
}

Matrix4 ProjectionMatrix(const Camera& camera) { return ProjectionMatrix(camera, camera.aspect()); }

Matrix4 ProjectionMatrix(const Camera& camera, float aspect) {
  float n = std::max(camera.nearClipPlane, 1e-6f), f = std::max(camera.farClipPlane, n + 1e-6f);
  if (!(aspect > 0)) aspect = 1;
  if (camera.orthographic) {
    float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoRH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveRH_NO(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * math::DEG2RAD, aspect, n, f);
}

}  // namespace nk::gl_space
