// The salary window: its price labels, the paid time left, and paying.
#include "staff/gaji_manager.h"

#include <cmath>
#include <cstdio>

#include "audio/audio_manager.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "ui/language_text.h"

namespace nk {

// Takes payment for two workers' time and shows what is left of it. Start writes the price labels,
// while Update rewrites the timers as long as the window is open. The paid time itself lives in
// the workers' own scripts, reached through GameManager: PaySalary hands them more of it and
// RefreshTimers reads it back. The only state kept here is whether the window is open.
void GajiManager::Reflect(TypeBuilder<GajiManager>& t) {
  t.Field("_lockedSatpamPanel", &GajiManager::_lockedSatpamPanel);
  t.Field("_lockedTukangListrikPanel", &GajiManager::_lockedTukangListrikPanel);
  t.Field("_satpamTimerText", &GajiManager::_satpamTimerText);
  t.Field("_tukangListrikTimerText", &GajiManager::_tukangListrikTimerText);
  t.Field("_satpamButtonText", &GajiManager::_satpamButtonText);
  t.Field("_tukangListrikButtonText", &GajiManager::_tukangListrikButtonText);
  t.Default("_isWindowOpen", &GajiManager::_isWindowOpen);
  t.Method("SetIsWindowOpen", &GajiManager::SetIsWindowOpen);
  t.Method("PaySalary", &GajiManager::PaySalary);
  t.Method("SetSatpamLockPanel", &GajiManager::SetSatpamLockPanel);
  t.Method("SetTukangListrikLockPanel", &GajiManager::SetTukangListrikLockPanel);
  t.ReadOnly("IsWindowOpen", &GajiManager::IsWindowOpen);
}
NK_REGISTER_COMPONENT(GajiManager)

std::string GajiManager::TimerText(float seconds) {
  // Negative, NaN and infinite times all read as zero; casting a NaN or an infinity to an integer
  // would be undefined.
  long total = seconds > 0 && std::isfinite(seconds) ? static_cast<long>(seconds) : 0;
  // Keeps the hours below 24, so two digits are enough: 90000 seconds leave 3600 and read
  // 01:00:00.
  total %= 24L * 3600;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return buf;
}

std::vector<std::string> GajiManager::PriceLabel(float cost, float seconds) {
  // The cast drops a part minute: 300 seconds give 5, and 330 would too.
  const std::string head = "Lp" + TextFormat::CurrencyDigit(cost) + "/" + std::to_string(static_cast<int>(seconds / 60));
  return {head + " minutes", head + " menit"};
}

void GajiManager::Start() {
  if (LanguageText* t = _satpamButtonText.Get()) {
    t->stringText = PriceLabel(SATPAM_COST, ADD_SATPAM_DURATION);
    t->UpdateCurrentLanguage();
  }
  if (LanguageText* t = _tukangListrikButtonText.Get()) {
    t->stringText = PriceLabel(TUKANG_LISTRIK_COST, ADD_TUKANG_LISTRIK_DURATION);
    t->UpdateCurrentLanguage();
  }
  RefreshTimers();
}

void GajiManager::SetIsWindowOpen(bool state) {
  _isWindowOpen = state;
  // Fills the timers on opening, without waiting for the next Update.
  if (state) RefreshTimers();
}

void GajiManager::Update() {
  if (_isWindowOpen) RefreshTimers();
}

void GajiManager::RefreshTimers() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // A label is written only when both it and its worker exist; otherwise it keeps its last text.
  if (Text* t = _satpamTimerText.Get())
    if (SatpamScript* g = gm->satpamScript.Get()) t->text = TimerText(g->timerPay);
  if (Text* t = _tukangListrikTimerText.Get())
    if (NPCListrikScript* e = gm->tukangListrikScript.Get()) t->text = TimerText(e->timerPay);
}

bool GajiManager::PaySalary(int index) {
  if (index != 0 && index != 1) return false;
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  // Other indexes were refused above, so anything but 0 here is the electrician.
  const float cost = index == 0 ? SATPAM_COST : TUKANG_LISTRIK_COST;
  // More than the price: exactly the price is not enough.
  if (!(gm->Money() > cost)) {
    AudioManager::Play("duck");
    return false;
  }
  if (index == 0) {
    if (SatpamScript* g = gm->satpamScript.Get()) g->PaySatpam(ADD_SATPAM_DURATION);
  } else if (NPCListrikScript* e = gm->tukangListrikScript.Get()) {
    e->PayListrik(ADD_TUKANG_LISTRIK_DURATION);
  }
  gm->SetMoney(gm->Money() - cost);
  AudioManager::Play("cash");
  // Shows the new time at once, even if the window is closed and Update would leave the timers
  // alone.
  RefreshTimers();
  return true;
}

// Lifts the lock, whatever the name suggests: the panel is deactivated, and a second call changes
// nothing.
void GajiManager::SetSatpamLockPanel() {
  if (_lockedSatpamPanel) _lockedSatpamPanel->SetActive(false);
}

void GajiManager::SetTukangListrikLockPanel() {
  if (_lockedTukangListrikPanel) _lockedTukangListrikPanel->SetActive(false);
}

}  // namespace nk
