// SatpamAreaDetectorScript: a bomber entering the area goes on the guard's list.
#include "characters/satpam_area_detector_script.h"

#include "characters/bomber_npc_script.h"
#include "characters/satpam_script.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace nk {

void SatpamAreaDetectorScript::Reflect(TypeBuilder<SatpamAreaDetectorScript>& t) {
  t.Field("satpam", &SatpamAreaDetectorScript::satpam);
}
NK_REGISTER_COMPONENT(SatpamAreaDetectorScript)

void SatpamAreaDetectorScript::OnTriggerEnter(Collider* other) {
  SatpamScript* guard = satpam.Get();
  if (!guard || !other || !other->gameObject()->CompareTag("Bomber")) return;
  Transform* node = other->transform();
  // A part of a bomber stands for the bomber; a fallen one is nobody's business any more.
  if (auto* bomber = other->GetComponentInParent<BomberNPCScript>()) {
    if (bomber->IsDead()) return;
    node = bomber->transform();
  }
  guard->SetTarget(node);
}

}  // namespace nk
