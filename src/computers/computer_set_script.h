// ComputerSetScript: a table's detection volume that gathers a chair, monitors, a keyboard, a
// tower and a mouse into a registered PC, and runs the PC's state machine.
#pragma once
#include <string>
#include <vector>

#include "computers/pc_state.h"
#include "platform/core/component.h"

namespace nk {

class CustomerNPCScript;
class BocahNPCScript;
class Rigidbody;
class Text;
class Image;
class Texture;
class RectTransform;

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

  // Scene data: the parts checklist, the PC-number labels and the fight effect.
  Ref<GameObject> canvas;
  Ref<RectTransform> rectCanvas;
  Ref<Transform> mainCam;
  Ref<Transform> canvasLowPos, canvasHighPos;
  std::vector<Ref<GameObject>> tableNumCanvas;
  std::vector<Ref<Text>> tableNumText;
  Ref<GameObject> berantemEffectTemplate;
  Ref<Transform> berantemParticles;
  Ref<Image> chairImg, towerImg, monitorImg, keyboardImg, mouseImg;

  void CallBilling(float duration);
  void AcceptBilling();
  void RejectBilling();
  void CustomerBayar();
  // How the people of a set that is emptied leave it: walking out (Exit) or running off (Kabur).
  enum class Leaving { Walk, Run };
  // Sends the customer off as `customerLeaves` and, unless `keepChildren`, the children as
  // `childrenLeave` (a fight held here ends with them); the set forgets whoever left.
  void SendAway(Leaving customerLeaves, Leaving childrenLeave, bool keepChildren = false);
  void UsirCustomerBocah();
  void MatiListrik();
  bool BocahSMPKabur(GameObject* bocah);
  void RemoveBocahDitonjok(BocahNPCScript* bocah);
  // Sends both children off walking (Exit) or running (Kabur) and forgets them; a fight they
  // were in is not ended here.
  void DropChildren(bool running);
  void SelesaiBerantem();
  void TablePickedUp();
  void SetCanvasTableNum(int num);
  bool ShouldUpdateBilling() const { return _state == PCState::InUse; }
  // Both children here are fighting: the café-wide fight is held at this set.
  bool HostsFight() const;
  // The fight's pop-up for PC `pcNumber`, English and Indonesian.
  static std::vector<std::string> FightMessage(int pcNumber);
  static constexpr float FIGHT_REMINDER_SECONDS = 20;

  void RemovePC();
  void CheckPCParts();
  void RemoveChair(Transform* chairToRemove);
  void HitungBonus();
  void ResetBonus();
  void SetMonitorScreen(const std::vector<Texture*>& images);
  void SetCanvasPos();
  // The PC number the player sees (position in GameManager.computers plus one); 0 when the set
  // is not registered.
  int PCNumber() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnDestroy() override;
  static void Reflect(TypeBuilder<ComputerSetScript>& t);

 private:
  // Sends the children away walking (Exit) or running (Kabur); a fight held here ends with them.
  void SendChildrenAway(bool running);
  void StopFightEffect();
  void UpdateInUse(float dt);
  void StartFight();
  // Puts the two fighters where their bodies are clear of the table and the furniture around
  // (behind the chair, else beside the table), facing each other; leaves them when no such
  // place is free.
  void PlaceFighters();
  // The pop-up naming this PC and the fight's sound; again every FIGHT_REMINDER_SECONDS while
  // the fight lasts, so a player busy elsewhere still learns of it.
  void AnnounceFight();
  void RemindOfFight(float dt);
  void SpawnSecondChild(Ref<CustomerNPCScript> forCustomer);
  // Drops parts that were destroyed while listed here.
  void DropDestroyedParts();
  // The list a part of this tag goes in; null for anything else.
  std::vector<Ref<Transform>>* ListFor(const GameObject* part);
  // The seat, the schoolboy's seat, the children's spots and the body that may be kicked, all
  // from the first chair (cleared without one).
  void TakeSeatFrom(Transform* firstChair);
  // Sends the customer and children away (then frees the set when `thenStandby`); during a
  // fight only ends the fight held here.
  void SendPeopleAway(bool thenStandby);
  int IndexInComputers() const;
  PCState RegisteredIdleState() const;

  PCState _state = PCState::NotReady;
  bool warnedNoCustomer_ = false;
  float fightReminder_ = 0;
};

}  // namespace nk
