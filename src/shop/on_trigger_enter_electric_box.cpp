// The electricity box: locked until a power cut, the wiring panel, the power back.
#include "shop/on_trigger_enter_electric_box.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "player/player_script.h"
#include "quests/quest_manager.h"
#include "shop/wire.h"

namespace nk {

void OnTriggerEnterElectricBox::Reflect(TypeBuilder<OnTriggerEnterElectricBox>& t) {
  t.Field("WiringPanel", &OnTriggerEnterElectricBox::WiringPanel);
  t.Field("WireLeftPanel", &OnTriggerEnterElectricBox::WireLeftPanel);
  t.Field("WireRightPanel", &OnTriggerEnterElectricBox::WireRightPanel);
  t.Default("_switchCount", &OnTriggerEnterElectricBox::_switchCount);
  t.Default("OnElectricBoxOpen", &OnTriggerEnterElectricBox::OnElectricBoxOpen);
  t.Method("Execute", &OnTriggerEnterElectricBox::Execute);
  t.Method("SwitchChange", &OnTriggerEnterElectricBox::SwitchChange);
  t.ReadOnly("IsOpen", &OnTriggerEnterElectricBox::IsOpen);
  t.ReadOnly("CanOpen", &OnTriggerEnterElectricBox::CanOpen);
  t.ReadOnly("OnCount", &OnTriggerEnterElectricBox::OnCount);
}

void OnTriggerEnterElectricBox::Awake() {
  // Shuffled before any wire records where it starts (wires do so at their first frame).
  RandomizeWires(WireLeftPanel.Get());
  RandomizeWires(WireRightPanel.Get());
}

void OnTriggerEnterElectricBox::Start() {
  _cannotOpenElectricBox = true;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Once the power has gone out the box stays openable.
  Ref<OnTriggerEnterElectricBox> self(this);
  powerCut_ = Subscription(gm->OnMatiLampuMati.listeners(), [self] {
    if (self) self->_cannotOpenElectricBox = false;
  });
}

void OnTriggerEnterElectricBox::RandomizeWires(Transform* wire) {
  if (!wire) return;
  const std::vector<Transform*> children = wire->children();
  int n = static_cast<int>(children.size());
  for (int i = 0; i < n; ++i) {
    int j = Random::Stream("electric").Range(0, n);
    if (i == j) continue;
    Transform* a = children[static_cast<size_t>(i)];
    Transform* b = children[static_cast<size_t>(j)];
    Vector3 pa = Wire::PanelPosition(a), pb = Wire::PanelPosition(b);
    Wire::MoveToPanelPosition(a, pb);
    Wire::MoveToPanelPosition(b, pa);
  }
}

void OnTriggerEnterElectricBox::Execute() {
  if (_cannotOpenElectricBox) return;
  _isElectricBoxOpen = !_isElectricBoxOpen;
  AudioManager::Play(_isElectricBoxOpen ? "openElectric" : "closeElectric");
  GameManager* gm = GameManager::Instance();
  PlayerScript* player = gm ? gm->playerScript.Get() : nullptr;
  // The panel follows the view: shown when leaving the walking view, hidden when coming back.
  // Without a player in the scene the panel's own state stands for the view.
  bool firstPerson = player ? !player->IsDisableFirstPerson : !(WiringPanel && WiringPanel->activeSelf());
  if (WiringPanel) WiringPanel->SetActive(firstPerson);
  if (player) player->DisableFirstPerson(!player->IsDisableFirstPerson);
  if (gm && gm->IsMatiLampu()) {
    _onCount = 0;
    OnElectricBoxOpen.Invoke();
  }
}

void OnTriggerEnterElectricBox::SwitchChange(int points) {
  _onCount += points;
  if (_onCount != _switchCount) return;
  GameManager* gm = GameManager::Instance();
  // Wires finished while the power is on (left half done from an earlier cut) end nothing:
  // switching the power "back" would send every customer away.
  if (!gm || !gm->IsMatiLampu()) return;
  gm->SetIsMatiLampu(false);
  if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(QUEST_ID, 1);
}

NK_REGISTER_COMPONENT(OnTriggerEnterElectricBox)

}  // namespace nk
