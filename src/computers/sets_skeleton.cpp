// Placeholder bodies while the computer sets are being written; the engineer who builds
// them replaces this file.
#include "computers/computer_set_script.h"

namespace nk {

void ComputerSetScript::SetState(PCState value) { _state = value; }
void ComputerSetScript::CallBilling(float duration) {
  billingDuration = duration;
  SetState(PCState::WaitBilling);
}
void ComputerSetScript::AcceptBilling() {}
void ComputerSetScript::RejectBilling() {}
void ComputerSetScript::CustomerBayar() {}
void ComputerSetScript::UsirCustomerBocah() {}
void ComputerSetScript::MatiListrik() {}
bool ComputerSetScript::BocahSMPKabur(GameObject*) { return false; }
void ComputerSetScript::RemoveBocahDitonjok(BocahNPCScript*) {}
void ComputerSetScript::SelesaiBerantem() {}
void ComputerSetScript::TablePickedUp() {}
void ComputerSetScript::SetCanvasTableNum(int) {}

NK_REGISTER_COMPONENT(ComputerSetScript)

}  // namespace nk
