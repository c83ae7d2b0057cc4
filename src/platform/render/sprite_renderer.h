// SpriteRenderer: a flat picture in the world (wire ends, effects); its colour's alpha is what
// fades read and write.
#pragma once
#include <string>

#include "platform/render/renderer.h"

namespace nk {

class SpriteRenderer : public Renderer {
  NK_COMPONENT(SpriteRenderer)

 public:
  std::string sprite;  // sprite id, as UI images name theirs
  Color color = Color::White();
  Vector2 size{1, 1};  // metres, in the renderer's x and y
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  Bounds localBounds() const override;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace nk
