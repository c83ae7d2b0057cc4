// Camera projections and the conversions between world, viewport and screen points.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/render_registry.h"
#include "platform/render/screen.h"

namespace nk {

namespace {
constexpr float MIN_DEPTH = 1e-6f;

float HalfHeightTan(float fov) { return std::tan(std::clamp(fov, 0.01f, 179.0f) * 0.5f * math::DEG2RAD); }
}  // namespace

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float a) { aspectOverride_ = std::isfinite(a) && a > 0 ? a : 0.0f; }
void Camera::ResetAspect() { aspectOverride_ = 0; }

int Camera::pixelWidth() const {
  float w = std::clamp(rect.width, 0.0f, 1.0f) * static_cast<float>(Screen::width());
  return std::max(1, static_cast<int>(std::lround(w)));
}

int Camera::pixelHeight() const {
  float h = std::clamp(rect.height, 0.0f, 1.0f) * static_cast<float>(Screen::height());
  return std::max(1, static_cast<int>(std::lround(h)));
}

Matrix4 Camera::viewMatrix() const {
  const Transform* t = transform();
  Matrix4 pose = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  float n = std::max(nearClipPlane, MIN_DEPTH), f = std::max(farClipPlane, n + MIN_DEPTH);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(std::clamp(fieldOfView, 0.01f, 179.0f) * math::DEG2RAD, aspect(), n, f);
}

Vector3 Camera::ViewportToView(const Vector3& v) const {
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
  float th = HalfHeightTan(fieldOfView);
  return {nx * th * aspect() * v.z, ny * th * v.z, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  const Transform* t = transform();
  Quaternion rot = t->rotation();
  Vector3 onNear = ViewportToView({viewportPoint.x, viewportPoint.y, nearClipPlane});
  // At a distance of one the view-space point is the slope of the ray itself.
  Vector3 dir = orthographic ? Vector3(0, 0, 1) : ViewportToView({viewportPoint.x, viewportPoint.y, 1.0f});
  return Ray(t->position() + rot * onNear, rot * dir);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  float x0 = rect.x * static_cast<float>(Screen::width()), y0 = rect.y * static_cast<float>(Screen::height());
  return {(s.x - x0) / static_cast<float>(pixelWidth()), (s.y - y0) / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  float x0 = rect.x * static_cast<float>(Screen::width()), y0 = rect.y * static_cast<float>(Screen::height());
  return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  Vector3 p = glm::inverse(t->rotation()) * (world - t->position());
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return {(p.x / w + 1) * 0.5f, (p.y / h + 1) * 0.5f, p.z};
  }
  float th = HalfHeightTan(fieldOfView);
  // Points on the camera plane have no projection; keep the sign so behind stays behind.
  float z = std::fabs(p.z) < MIN_DEPTH ? std::copysign(MIN_DEPTH, p.z) : p.z;
  float nx = p.x / (z * th * aspect()), ny = p.y / (z * th);
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * ViewportToView(v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  RenderRegistry* reg = w->FindService<RenderRegistry>();
  if (!reg) return nullptr;
  for (Camera* c : reg->cameras.Live())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::CurrentOrNull();
  RenderRegistry* reg = w ? w->FindService<RenderRegistry>() : nullptr;
  if (!reg) return {};
  std::vector<Camera*> out;
  for (Camera* c : reg->cameras.Live())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void Camera::OnEnable() { RenderRegistryOf(this).cameras.Add(this); }
void Camera::OnDisable() { RenderRegistryOf(this).cameras.Remove(this); }

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Default("fieldOfView", &Camera::fieldOfView);
  t.Default("nearClipPlane", &Camera::nearClipPlane);
  t.Default("farClipPlane", &Camera::farClipPlane);
  t.Default("rect", &Camera::rect);
  t.Default("orthographic", &Camera::orthographic);
  t.Default("orthographicSize", &Camera::orthographicSize);
  t.Default("depth", &Camera::depth);
  t.Default("cullingMask", &Camera::cullingMask);
  t.Default("clearFlags", &Camera::clearFlags);
  t.Default("backgroundColor", &Camera::backgroundColor);
}

NK_REGISTER_COMPONENT(Camera)

}  // namespace nk
