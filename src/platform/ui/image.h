// Image: a sprite (by id) or a plain colour in a rectangle, optionally filled partly (bars,
// timers). The desktop app draws it; preserveAspect needs the sprite's size, which it knows.
#pragma once
#include <string>

#include "platform/ui/graphic.h"

namespace nk {

class Image : public Graphic {
  NK_COMPONENT(Image)
 public:
  static void Reflect(TypeBuilder<Image>& t) { ReflectImage(t); }
  template <class T>
  static void ReflectImage(TypeBuilder<T>& t) {
    t.Default("sprite", &Image::sprite);
    t.Default("type", &Image::type);
    t.Default("fillMethod", &Image::fillMethod);
    t.Default("fillOrigin", &Image::fillOrigin);
    t.Default("fillClockwise", &Image::fillClockwise);
    t.Default("fillAmount", &Image::fillAmount);
    t.Default("preserveAspect", &Image::preserveAspect);
    t.Method("SetSprite", &Image::SetSprite);
    t.Method("SetFillAmount", &Image::SetFillAmount);
    ReflectGraphic(t);
  }

  std::string sprite;  // empty draws a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting edge.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  void SetSprite(std::string id) { sprite = std::move(id); }
  // Clamped to 0..1.
  void SetFillAmount(float v);

  // The filled part of `r` for a filled image with a horizontal or vertical fill; `r` itself
  // for any other image (radial fills are left to the drawer).
  Rect FilledRect(const Rect& r) const;
  // The largest rectangle of the sprite's aspect centred in `r`.
  static Rect AspectFit(const Rect& r, Vector2 spriteSize);
};

}  // namespace nk
