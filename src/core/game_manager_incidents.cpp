// Incidents of the café: power cuts, internet outages, bombers, children's fights and ghosts.
#include "core/game_manager.h"
#include "audio/audio_manager.h"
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

// The random incidents, one row each, in the order they are checked every frame (the order of
// their draws from the "incidents" stream). A new incident is one more row.
const std::vector<GameManager::Incident>& GameManager::Incidents() {
  static const std::vector<Incident> rows = {
      {"bomber", &GameManager::bomberSpawnDurSec, &GameManager::timerBomber,
       // The timer runs only while the café is open, and nobody is sent to an empty café.
       [](const GameManager& g) { return !g._isWarnetOpen; },
       [](const GameManager& g) { return !g.ComputerSets().empty(); },
       [](const GameManager& g) { return g.percentageChanceSpawnBomber; },
       [](GameManager& g) { g.SendBomber(); }},
      {"power cut", &GameManager::TriggerChanceMatiLampuDur, &GameManager::_currentMatiLampuDur,
       // No new cut while the power is out or a paid electrician is on duty.
       [](const GameManager& g) { return g._isMatiLampu || g.ElectricianPreventsPowerCuts(); }, nullptr,
       [](const GameManager& g) { return g.PercentageChanceMatiLampu; },
       [](GameManager& g) { g.SetIsMatiLampu(true); }},
      {"internet outage", &GameManager::TriggerChanceInternetMatiDur, &GameManager::_currentInternetMatiDur,
       // Runs during an outage too: a success then repeats the outage's start.
       nullptr, nullptr, [](const GameManager& g) { return g.GetCalculatedPercentage(); },
       [](GameManager& g) { g.SetIsInternetMati(true); }},
  };
  return rows;
}

void GameManager::CheckIncident(const Incident& row) {
  if (row.standsStill && row.standsStill(*this)) return;
  float& timer = this->*row.timer;
  timer += Time::deltaTime();
  if (timer < this->*row.interval) return;
  timer = 0;
  if (row.canStart && !row.canStart(*this)) return;
  if (RollChance("incidents", row.chance(*this))) row.start(*this);
}

void GameManager::CheckIncidents() {
  for (const Incident& row : Incidents()) CheckIncident(row);
}

void GameManager::UpdateBomber() { CheckIncident(Incidents()[0]); }
void GameManager::UpdateElectricity() { CheckIncident(Incidents()[1]); }
void GameManager::UpdateInternetMati() { CheckIncident(Incidents()[2]); }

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
    AudioManager::Play("internetDown");
    if (UIUtilityManager* ui = UIUtilityManager::Instance())
      ui->PopUpTextLanguage({"Fix the internet!", "Perbaiki internetnya!"});
  } else {
    OnInternetNyala.Invoke();
    FixInternetCustomerNotAngry();
  }
}

}  // namespace nk
