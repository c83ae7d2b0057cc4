// Sprite renderer bounds and field table.
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/transform.h"

namespace nk {

Bounds SpriteRenderer::localBounds() const {
  return Bounds({0, 0, 0}, {std::fabs(size.x), std::fabs(size.y), 0});
}

Bounds SpriteRenderer::bounds() const {
  Bounds local = localBounds();
  return transform() ? local.Transformed(transform()->localToWorldMatrix()) : local;
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Default("sprite", &SpriteRenderer::sprite);
  t.Default("color", &SpriteRenderer::color);
  t.Default("size", &SpriteRenderer::size);
  t.Default("flipX", &SpriteRenderer::flipX);
  t.Default("flipY", &SpriteRenderer::flipY);
  ReflectRenderer(t, false);
}

NK_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace nk
