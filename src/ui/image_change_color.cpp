// An image's colour from HTML codes, and its alpha.
#include "ui/image_change_color.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace nk {

void ImageChangeColor::Reflect(TypeBuilder<ImageChangeColor>& t) {
  t.Method("SetColor", &ImageChangeColor::SetColor);
  t.Method("SetAlpha", &ImageChangeColor::SetAlpha);
}

nk::Image* ImageChangeColor::Image() {
  if (!_image) _image = GetComponent<nk::Image>();
  return _image.Get();
}

void ImageChangeColor::SetColor(std::string _hexacode) {
  nk::Image* image = Image();
  if (!image) return;
  Color c = image->color;
  if (ParseHtmlColor("#" + _hexacode, c)) image->color = c;
}

void ImageChangeColor::SetAlpha(float val) {
  nk::Image* image = Image();
  if (!image || std::isnan(val)) return;
  image->color.a = std::clamp(val, 0.0f, 1.0f);
}

NK_REGISTER_COMPONENT(ImageChangeColor)

}  // namespace nk
