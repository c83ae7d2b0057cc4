// Incidents of the café: power cuts, internet outages, bombers, children's fights and ghosts.
#include "core/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "ui/ui_utility_manager.h"

namespace nk {

bool GameManager::RollChance(std::string_view stream, float chance) {
  int draw = Random::Stream(stream).Range(1, 100);
  return static_cast<float>(draw) < chance;
}

float GameManager::GetCalculatedPercentage() const {
  float p = PercentageChanceInternetMati;
  if (IsRouterUpgrade[0]) p -= 10;
  if (IsRouterUpgrade[1]) p -= 15;
  if (IsRouterUpgrade[2]) p -= 20;
  return p;
}

void GameManager::UpdateElectricity() {
  if (_isMatiLampu) return;
  if (ElectricianPreventsPowerCuts()) return;
  _currentMatiLampuDur += Time::deltaTime();
  if (_currentMatiLampuDur < TriggerChanceMatiLampuDur) return;
  _currentMatiLampuDur = 0;
  if (RollChance("incidents", PercentageChanceMatiLampu)) SetIsMatiLampu(true);
}

void GameManager::UpdateInternetMati() {
  _currentInternetMatiDur += Time::deltaTime();
  if (_currentInternetMatiDur < TriggerChanceInternetMatiDur) return;
  _currentInternetMatiDur = 0;
  if (RollChance("incidents", GetCalculatedPercentage())) SetIsInternetMati(true);
}

void GameManager::UpdateBomber() {
  if (!_isWarnetOpen) return;
  timerBomber += Time::deltaTime();
  if (timerBomber < bomberSpawnDurSec) return;
  timerBomber = 0;
  if (ComputerSets().empty()) return;
  if (RollChance("incidents", percentageChanceSpawnBomber)) SendBomber();
}

void GameManager::SetIsMatiLampu(bool value) {
  _isMatiLampu = value;
  SetAllSetsPower(value);
  if (value) OnMatiLampuMati.Invoke();
  else OnMatiLampuNyala.Invoke();
}

void GameManager::SetIsInternetMati(bool value) {
  _isInternetMati = value;
  if (value) {
    OnInternetMati.Invoke();
    SetAllCustomerAngry();
    if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpText("Fix the internet!");
  } else {
    OnInternetNyala.Invoke();
    FixInternetCustomerNotAngry();
  }
}

}  // namespace nk
