// ComputerSetScript: a table's detection volume that gathers a chair, monitors, a keyboard, a
// tower and a mouse into a registered PC, and runs the PC's state machine.
#pragma once
#include <vector>

#include "computers/pc_state.h"
#include "platform/core/component.h"

namespace nk {

class CustomerNPCScript;
class BocahNPCScript;
class Rigidbody;
class Text;
class Image;

class ComputerSetScript : public Component {
  NK_COMPONENT(ComputerSetScript)
 public:
  PCState State() const { return _state; }
  void SetState(PCState value);

  std::vector<Ref<Transform>> chair, monitor, keyboard, tower, mouse;
  Ref<Rigidbody> firstChairRB;
  float bonusMeja = 0, bonusKursi = 0, bonusMonitor = 0, bonusKeyboard = 0, bonusTower = 0, bonusMouse = 0;
  float totalBonus = 0;
  float timer = 0;
  float callCustomerDur = 0;
  Ref<Transform> npcSittingPos, npcSMPSittingPos, bocahPos1, bocahPos2;
  Ref<CustomerNPCScript> customer;
  float timerMarahDitonton = 0;
  Ref<BocahNPCScript> bocah1, bocah2;
  float timerBerantem = 0;
  float billingDuration = 0;
  bool IsMade = false;

  void CallBilling(float duration);
  void AcceptBilling();
  void RejectBilling();
  void CustomerBayar();
  void UsirCustomerBocah();
  void MatiListrik();
  bool BocahSMPKabur(GameObject* bocah);
  void RemoveBocahDitonjok(BocahNPCScript* bocah);
  void SelesaiBerantem();
  void TablePickedUp();
  void SetCanvasTableNum(int num);
  bool ShouldUpdateBilling() const { return _state == PCState::InUse; }

 private:
  PCState _state = PCState::NotReady;
};

}  // namespace nk
