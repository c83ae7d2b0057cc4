// The one-argument event types the game and its scene wiring use.
#pragma once
#include <string>

#include "platform/core/persistent_call.h"
#include "platform/math/math.h"

namespace nk {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
class Transform;

using ColliderEvent = SceneEvent<Collider*>;
using Collider2DEvent = SceneEvent<Collider2D*>;
using CollisionEvent = SceneEvent<const Collision&>;
using Collision2DEvent = SceneEvent<const Collision2D&>;
using BoolEvent = SceneEvent<bool>;
using FloatEvent = SceneEvent<float>;
using IntEvent = SceneEvent<int>;
using ObjectEvent = SceneEvent<Object*>;
using StringEvent = SceneEvent<const std::string&>;
using TransformEvent = SceneEvent<Transform*>;
using Vector3Event = SceneEvent<const Vector3&>;

}  // namespace nk
