// CustomerReactionCanvasScript: the small world-space canvas over a customer's head that shows
// what it paid (or its anger), always turned to the camera.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace nk {

class Text;

class CustomerReactionCanvasScript : public Component {
  NK_COMPONENT(CustomerReactionCanvasScript)
 public:
  static void Reflect(TypeBuilder<CustomerReactionCanvasScript>& t);

  Ref<Transform> mainCam;
  Ref<GameObject> angryReaction;
  Ref<GameObject> bayarReaction;
  Ref<Text> bayarText;
  float activeDuration = 0;

  // Shows the payment: "Lp" and the amount in short form.
  void SetBayar(float jumlah);
  void SetAngry(bool isAngry);
  // 750 → "750", 1,500 → "1.5K", 2,345,678 → "2.35M" (two decimals, halves to even).
  static std::string ConvertNumber(float num);

  void Update() override;
};

}  // namespace nk
