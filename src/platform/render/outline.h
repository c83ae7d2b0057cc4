// Outline: a marker that asks for its object's renderers to be drawn with an outline (the aimed
// object's highlight). Add it to outline an object, destroy or disable it to stop.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class OutlineEffect;

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden };
NK_DESCRIBE_ENUM(OutlineMode, OutlineAll, OutlineVisible, OutlineHidden)

class Outline : public Component {
  NK_COMPONENT(Outline)

 public:
  OutlineMode mode = OutlineMode::OutlineAll;
  Color outlineColor = Color::White();
  float outlineWidth = 2;  // pixels
  // Take the line colour of the camera's OutlineEffect instead of outlineColor.
  bool useEffectColor = true;

  // The colour to draw with under this camera effect (which may be null).
  Color ColorUnder(const OutlineEffect* effect) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Outline>& t);
};

}  // namespace nk
