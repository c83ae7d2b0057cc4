// Camera: a view into the scene from its object's pose, looking along its +z. Screen points are
// pixels from the bottom-left corner of the window (Screen), viewport points run 0..1 over the
// camera's own rectangle, and the z of a screen or viewport point is the distance in front of
// the camera along its forward.
//
// viewMatrix() and projectionMatrix() stay in the scene's left-handed convention: view space has
// x right, y up and +z forward; the projection maps z in [near, far] to depth -1..1 and the view
// rectangle to -1..1 with +y up. Their product is a valid OpenGL clip transform without any axis
// flip; front faces (clockwise in the scene, see mesh.h) then stay clockwise on screen, so a GL
// renderer that uses these matrices as they are culls with glFrontFace(GL_CW).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/render_types.h"

namespace nk {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
NK_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Component {
  NK_COMPONENT(Camera)

 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ViewportRect rect;  // part of the screen drawn to
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in metres
  float depth = 0;             // draw order among cameras
  int cullingMask = -1;        // layers drawn, one bit per layer
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

  // Width over height of the camera's pixels, unless set explicitly.
  float aspect() const;
  void SetAspect(float a);
  void ResetAspect();
  int pixelWidth() const;
  int pixelHeight() const;

  // World to view space (rigid: the object's scale is ignored).
  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;

  // A ray from the near plane through the point; its direction for the centre is forward.
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Ray ViewportPointToRay(const Vector2& p) const { return ViewportPointToRay(Vector3(p, 0)); }
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ScreenPointToRay(const Vector2& p) const { return ScreenPointToRay(Vector3(p, 0)); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

  // The first enabled camera tagged "MainCamera", in the order cameras were enabled.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Camera>& t);

 private:
  // View-space point (x, y at distance z) for a viewport point.
  Vector3 ViewportToView(const Vector3& v) const;
  float aspectOverride_ = 0;
};

}  // namespace nk
