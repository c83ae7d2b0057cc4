// ImageChangeColor: sets the colour of the image on its object from an HTML colour code, or
// just its alpha (for scene wiring).
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace nk {

class ImageChangeColor : public Component {
  NK_COMPONENT(ImageChangeColor)
 public:
  // The image on the same object, fetched once.
  nk::Image* Image();
  // `_hexacode` without the "#": 3, 4, 6 or 8 hexadecimal digits; anything else changes nothing.
  void SetColor(std::string _hexacode);
  // Clamped to 0..1; only the alpha changes.
  void SetAlpha(float val);

  static void Reflect(TypeBuilder<ImageChangeColor>& t);

 private:
  Ref<nk::Image> _image;
};

}  // namespace nk
