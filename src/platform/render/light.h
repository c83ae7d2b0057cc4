// Light: the sun (directional, shining along its object's +z) and lamps (point, spot).
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

enum class LightType { Directional, Point, Spot };
NK_DESCRIBE_ENUM(LightType, Directional, Point, Spot)

enum class LightShadows { None, Hard, Soft };
NK_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)

class Light : public Component {
  NK_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // point and spot, metres
  float spotAngle = 30;  // spot, full cone angle in degrees
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1;

  // Where the light shines: its object's forward.
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace nk
