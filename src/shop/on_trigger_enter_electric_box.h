// OnTriggerEnterElectricBox: the café's electricity box, used from its trigger zone. Locked
// until the first power cut; opening it shows the wiring puzzle in panel mode, and the four
// right connections bring the power back.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/persistent_call.h"
#include "player/i_trigger_event.h"

namespace nk {

class OnTriggerEnterElectricBox : public Component, public ITriggerEvent {
  NK_COMPONENT(OnTriggerEnterElectricBox)
 public:
  static constexpr const char* QUEST_ID = "Listrik1";

  Ref<GameObject> WiringPanel;
  // Their children are the wire ends and the terminals, shuffled when the box wakes.
  Ref<Transform> WireLeftPanel;
  Ref<Transform> WireRightPanel;
  int _switchCount = 4;
  int _onCount = 0;
  UnityEvent OnElectricBoxOpen;  // every wire starts again
  bool _cannotOpenElectricBox = true;
  bool _isElectricBoxOpen = false;

  // Opens or closes the box (nothing before the first power cut).
  void Execute() override;
  // One more wire connected; the last one ends the power cut.
  void SwitchChange(int points);
  // Swaps each child's place with a randomly drawn sibling's (the "electric" stream).
  void RandomizeWires(Transform* wire);

  bool IsOpen() const { return _isElectricBoxOpen; }
  bool CanOpen() const { return !_cannotOpenElectricBox; }
  int OnCount() const { return _onCount; }

  void Awake() override;
  void Start() override;
  static void Reflect(TypeBuilder<OnTriggerEnterElectricBox>& t);

 private:
  Subscription powerCut_;
};

}  // namespace nk
