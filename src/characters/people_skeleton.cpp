// Placeholder bodies while the customers, children, teacher and spawner are being written;
// the engineer who builds them replaces this file.
#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/guru_npc_script.h"

namespace nk {

void CustomerNPCScript::Exit() { SpecialNPCParentScript::Exit(); }
void CustomerNPCScript::Kabur() { SpecialNPCParentScript::Kabur(); }
void CustomerNPCScript::Kabur(float billing, float b) {
  Kabur();
  billingDur = billing;
  bonus = b;
}
void CustomerNPCScript::DitonjokPasKabur() {}
void CustomerNPCScript::SetAngry(bool v) { isAngry = v; }
void CustomerNPCScript::SetReactionBayar(float) {}
void CustomerNPCScript::PlaySFX() {}

void BocahNPCScript::Exit() { SpecialNPCParentScript::Exit(); }
void BocahNPCScript::Kabur() { SpecialNPCParentScript::Kabur(); }
void BocahNPCScript::Berantem(Transform*) { state = CustomerState::Berantem; }

GameObject* CustomerNPCSpawner::SpawnCustomer(Transform*, Transform*, ComputerSetScript*) { return nullptr; }
GameObject* CustomerNPCSpawner::SpawnBocahNonton(Transform*, ComputerSetScript*) { return nullptr; }
void CustomerNPCSpawner::SpawnGuru(Transform*, ComputerSetScript*) {}
void CustomerNPCSpawner::SpawnBomberRandomTarget() {}
GameObject* CustomerNPCSpawner::SpawnBomber(Transform*) { return nullptr; }
void CustomerNPCSpawner::SpawnTuyul() {}
void CustomerNPCSpawner::SpawnHantu() {}
Transform* CustomerNPCSpawner::GetRandomSpawnPoint() { return nullptr; }

NK_REGISTER_COMPONENT(CustomerNPCScript)
NK_REGISTER_COMPONENT(BocahNPCScript)
NK_REGISTER_COMPONENT(GuruNPCScript)
NK_REGISTER_COMPONENT(CustomerNPCSpawner)

}  // namespace nk
