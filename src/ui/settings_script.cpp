// The settings panel: each switch changes the save record (music and effects through the save
// manager, which writes at once; the rest is written when the panel closes), and its
// indicators follow.
#include "ui/settings_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/app/app_services.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pipeline_asset.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/animation_open_close.h"

namespace nk {

namespace {

// Ties the panel's controls to the save record and to what the record governs: look speed, quality
// level and render pipeline. Start brings the display and these settings in line with the record.
// The switches change the stored value first and then call ShowIndicators, which reads it back, so
// the panel shows what was stored and not what was pressed. OpenMenu and CloseMenu work as a pair
// through closing_ and focusBefore_.
PlayerSaveData* SettingsRecord() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  return s ? s->GetPlayerSaveData() : nullptr;
}

// Shows `on` and hides `off` when `value`, the other way round otherwise.
void ShowOneOf(const Ref<GameObject>& on, const Ref<GameObject>& off, bool value) {
  if (GameObject* g = on.Get()) g->SetActive(value);
  if (GameObject* g = off.Get()) g->SetActive(!value);
}

}  // namespace

void SettingsScript::Reflect(TypeBuilder<SettingsScript>& t) {
  t.Field("bgmOn", &SettingsScript::bgmOn);
  t.Field("bgmOff", &SettingsScript::bgmOff);
  t.Field("sfxOn", &SettingsScript::sfxOn);
  t.Field("sfxOff", &SettingsScript::sfxOff);
  t.Field("sensSlider", &SettingsScript::sensSlider);
  t.Default("sensBtnChange", &SettingsScript::sensBtnChange);
  t.Field("potatoOn", &SettingsScript::potatoOn);
  t.Field("potatoOff", &SettingsScript::potatoOff);
  t.Field("languageID", &SettingsScript::languageID);
  t.Field("languageEN", &SettingsScript::languageEN);
  t.Field("closeBtn", &SettingsScript::closeBtn);
  t.Field("highQualityMobile", &SettingsScript::highQualityMobile);
  t.Field("potatoQualityMobile", &SettingsScript::potatoQualityMobile);
  t.Field("youtubeURL", &SettingsScript::youtubeURL);
  t.Field("anims", &SettingsScript::anims);
  t.Default("sensValueText", &SettingsScript::sensValueText);
  t.Default("youtubeButton", &SettingsScript::youtubeButton);
  t.Default("firstSelected", &SettingsScript::firstSelected);
  t.Method("SetSettingsDisplay", &SettingsScript::SetSettingsDisplay);
  t.Method("OpenMenu", &SettingsScript::OpenMenu);
  t.Method("CloseMenu", &SettingsScript::CloseMenu);
  t.Method("SetGraphicsQuality", &SettingsScript::SetGraphicsQuality);
  t.Method("ToggleBGM", &SettingsScript::ToggleBGM);
  t.Method("ToggleSFX", &SettingsScript::ToggleSFX);
  t.Method("ToggleLanguage", &SettingsScript::ToggleLanguage);
  t.Method("TogglePotato", &SettingsScript::TogglePotato);
  t.Method("SetSens", &SettingsScript::SetSens);
  t.Method("ChangeSens", &SettingsScript::ChangeSens);
  t.Method("YoutubeButton", &SettingsScript::YoutubeButton);
}

void SettingsScript::Start() { SetSettingsDisplay(); }

void SettingsScript::SetSettingsDisplay() {
  ShowIndicators();
  PlayerSaveData* r = SettingsRecord();
  float sens = r ? r->CameraSensitivity : 1.0f;
  // Shown only: a value outside the slider's range stays in the record as it is (a saved 0
  // still counts as 1) until the player moves it.
  if (Slider* s = sensSlider.Get()) s->SetValueWithoutNotify(sens);
  // With a slider, the number is read back from it after it was set, so text and handle agree even
  // when the record holds a value outside the slider's range.
  ShowSensitivity(sensSlider ? sensSlider->value() : sens);
  ApplyLookSpeed();
  SetGraphicsQuality();
  if (GameObject* b = youtubeButton.Get()) b->SetActive(app::IsOpenableURL(youtubeURL));
}

// Without a save manager the panel falls back to music on, effects on, low graphics off and
// Indonesian.
void SettingsScript::ShowIndicators() {
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  PlayerSaveData* r = save ? save->GetPlayerSaveData() : nullptr;
  ShowOneOf(bgmOn, bgmOff, !save || save->IsBGMOn());
  ShowOneOf(sfxOn, sfxOff, !save || save->IsSFXOn());
  ShowOneOf(potatoOn, potatoOff, r && r->IsPotatoOn);
  bool indonesian = !save || save->GetLanguage() == Language::Indonesia;
  ShowOneOf(languageID, languageEN, indonesian);
}

void SettingsScript::ShowSensitivity(float value) {
  if (Text* t = sensValueText.Get()) {
    char buf[16];
    // One decimal is shown, so 1.26 reads "1.3"; the record keeps the full value. A text too long
    // for the buffer is cut short by snprintf.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    t->SetText(buf);
  }
}

// The panel's object stays active while its closing animation runs, so closing_ is needed to tell
// a fading panel from an open one.
bool SettingsScript::IsOpen() const { return gameObject()->activeSelf() && !closing_; }

void SettingsScript::OpenMenu() {
  // Cleared on each opening; otherwise CloseMenu would return early and the panel could not be
  // closed a second time.
  closing_ = false;
  for (Ref<AnimationOpenClose>& a : anims)
    if (a) a->AnimationOpen();
  // The pad's focus moves into the panel, off the button that opened it.
  if (EventSystem* events = gameObject()->world()->FindService<EventSystem>(); events && firstSelected) {
    // Remembered for CloseMenu to give back. Without firstSelected the focus is left alone and
    // nothing is remembered.
    focusBefore_ = events->currentSelectedGameObject();
    events->SetSelectedGameObject(firstSelected.Get());
  }
}

void SettingsScript::CloseMenu() {
  // Once per opening: a second press while it fades writes nothing more.
  if (closing_ || !gameObject()->activeSelf()) return;
  // Set before the animations start, so IsOpen is already false while they run.
  closing_ = true;
  for (size_t i = 0; i < anims.size(); ++i) {
    AnimationOpenClose* a = anims[i].Get();
    if (!a) continue;
    if (i == 0) a->ButtonAnimationClose();
    else a->AnimationClose();
  }
  // The low-graphics switch and the sensitivity change only the record in memory; this call is
  // what writes them.
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) save->Save();
  if (EventSystem* events = gameObject()->world()->FindService<EventSystem>(); events && focusBefore_) {
    events->SetSelectedGameObject(focusBefore_.Get());
    // Forgotten once used, so a later closing cannot send the focus to an object remembered from
    // an earlier opening.
    focusBefore_ = nullptr;
  }
}

// Static, with both setups passed in, so it needs no panel instance. Level and pipeline are
// switched together so that they belong to the same mode.
void SettingsScript::ApplyGraphicsQuality(bool potato, RenderPipelineAsset* high, RenderPipelineAsset* low) {
  QualitySettings::SetQualityLevel(potato ? QualitySettings::LOW : QualitySettings::HIGH);
  QualitySettings::SetRenderPipeline(potato ? low : high);
}

void SettingsScript::SetGraphicsQuality() {
  PlayerSaveData* r = SettingsRecord();
  // Without a record the mode counts as off and the high setup is applied.
  ApplyGraphicsQuality(r && r->IsPotatoOn, highQualityMobile.Get(), potatoQualityMobile.Get());
}

void SettingsScript::ToggleBGM() {
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) save->SetIsBGMOn(!save->IsBGMOn());
  ShowIndicators();
}

void SettingsScript::ToggleSFX() {
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) save->SetIsSFXOn(!save->IsSFXOn());
  ShowIndicators();
}

void SettingsScript::ToggleLanguage() {
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance())
    save->SetLanguage(save->GetLanguage() == Language::Indonesia ? Language::English : Language::Indonesia, false);
  ShowIndicators();
}

void SettingsScript::TogglePotato() {
  if (PlayerSaveData* r = SettingsRecord()) r->IsPotatoOn = !r->IsPotatoOn;
  ShowIndicators();
  // Must come after the flip, since it takes the mode from the record and not from an argument.
  SetGraphicsQuality();
}

// Only an exact 0 is replaced: 0 gives 1, while 0.5 stays 0.5.
float SettingsScript::LookSpeedFor(float sensitivity) { return sensitivity == 0 ? 1.0f : sensitivity; }

void SettingsScript::ApplyLookSpeed() {
  GameManager* gm = GameManager::Instance();
  PlayerSaveData* r = SettingsRecord();
  // Does nothing without a game manager or a record, so the panel can call it in a scene that has
  // no player.
  if (!gm || !r) return;
  if (FirstPersonController* fpc = gm->playerFirstPersonController.Get()) fpc->LookSpeed = LookSpeedFor(r->CameraSensitivity);
}

void SettingsScript::SetSens(float value) {
  // NaN or infinity is dropped here, before it can reach the save record and the look speed.
  if (!std::isfinite(value)) return;
  // Stored as given, without a range check; ChangeSens does its own clamping before it gets here.
  if (PlayerSaveData* r = SettingsRecord()) r->CameraSensitivity = value;
  ApplyLookSpeed();
  ShowSensitivity(value);
}

void SettingsScript::ChangeSens(bool isAdd) {
  PlayerSaveData* r = SettingsRecord();
  if (!r) return;
  float v = r->CameraSensitivity + (isAdd ? sensBtnChange : -sensBtnChange);
  if (Slider* s = sensSlider.Get()) {
    // std::clamp needs its lower bound first, so the ends are sorted in case the slider runs
    // backwards. With the default step of 0.5, a record of 2.8 and a range ending at 3, the sum
    // 3.3 becomes 3.
    float lo = std::min(s->minValue, s->maxValue), hi = std::max(s->minValue, s->maxValue);
    v = std::clamp(v, lo, hi);
    // Moving the slider updates the record, but a slider already at v reports no change. Say the
    // record holds 5 and the slider stands at its end, 3: a step down gives 4.5, clamped to 3, the
    // slider does not move, and the check below stores the 3.
    s->SetValue(v);
  }
  // The slider's change sets it; unless the slider already stood there.
  if (r->CameraSensitivity != v) SetSens(v);
}

void SettingsScript::YoutubeButton() { app::OpenURL(youtubeURL); }

NK_REGISTER_COMPONENT(SettingsScript)

}  // namespace nk
