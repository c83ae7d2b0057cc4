// SatpamAreaDetectorScript: the trigger volume of the area the guard watches; every bomber
// that walks into it is put on the guard's list.
#pragma once
#include "platform/core/component.h"

namespace nk {

class SatpamScript;

class SatpamAreaDetectorScript : public Component {
  NK_COMPONENT(SatpamAreaDetectorScript)
 public:
  static void Reflect(TypeBuilder<SatpamAreaDetectorScript>& t);

  Ref<SatpamScript> satpam;

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace nk
