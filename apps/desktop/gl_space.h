// The one crossing from the scene's left-handed space (x right, y up, +z forward) to OpenGL's
// right-handed one (x right, y up, -z forward): a mirror of z. Every position, direction,
// rotation and matrix the renderer hands to GL goes through these functions.
//
// Mirroring both the model and the view leaves clip space exactly as the engine's own camera
// matrices make it, so triangles that wind clockwise in the scene still wind clockwise on the
// screen: the renderer culls with glFrontFace(GL_CW).
#pragma once
#include "platform/math/math.h"

namespace nk {

class Camera;
class Transform;

namespace gl_space {

// Points and directions.
Vector3 ToGl(const Vector3& v);
Vector3 FromGl(const Vector3& v);
// Rotations: ToGl(q) turns ToGl(v) where q turns v.
Quaternion ToGl(const Quaternion& q);
Quaternion FromGl(const Quaternion& q);
// The mirror itself as a matrix: scene points to GL points.
Matrix4 SceneToGl();
// Transforms (model matrices, or any map from scene space to scene space).
Matrix4 ToGl(const Matrix4& m);
Matrix4 FromGl(const Matrix4& m);

// A transform's local-to-world matrix in GL space.
Matrix4 ModelMatrix(const Transform& t);
// GL world to GL eye space for an eye at `position` turned by `rotation` (scene values); the eye
// looks down GL's -z. Scale plays no part.
Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
Matrix4 ViewMatrix(const Camera& camera);
// A right-handed projection (depth -1..1) with the camera's field of view, planes and aspect.
Matrix4 ProjectionMatrix(const Camera& camera);
Matrix4 ProjectionMatrix(const Camera& camera, float aspect);

}  // namespace gl_space
}  // namespace nk
