// Collider2D: a flat circle or box for the 2D contact relays and overlap tests. On a UI element
// its geometry is in the element's own space and it meets the colliders of the same root canvas;
// on any other object it lies in the world's x-y plane.
#pragma once
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class Canvas;
class Collider2D;

enum class Collider2DShape { Circle, Box };
NK_DESCRIBE_ENUM(Collider2DShape, Circle, Box)

// What a 2D collision hook receives; pointers are valid for the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other one (null once it is gone)
  Collider2D* otherCollider = nullptr;  // the one on the receiving object
  GameObject* gameObject = nullptr;     // the other one's object
};

class Collider2D : public Component {
  NK_COMPONENT(Collider2D)
 public:
  Collider2DShape shape = Collider2DShape::Circle;
  Vector2 offset{0, 0};
  float radius = 0.5f;  // circle
  Vector2 size{1, 1};   // box
  bool isTrigger = false;

  // The shape in its flat space: canvas units of its root canvas, or world x and y.
  struct Placed {
    bool circle = true;
    Vector2 center{0, 0};
    float radius = 0;
    Vector2 corners[4];  // box corners in order around it
  };
  Placed Place() const;
  // Which flat space it lies in: its root canvas, or null for the world plane (`ui` false).
  const Canvas* Space(bool& ui) const;
  // Distance from a point of its space to the shape; 0 on or inside it.
  static float Distance(const Placed& p, Vector2 point);
  static bool Overlap(const Placed& a, const Placed& b);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Collider2D>& t);
};

}  // namespace nk
