// The main menu: it starts the time and the menu music, fills the settings panel and shows the
// version; Play fades into the game scene.
#include "ui/main_menu_script.h"

#include "audio/audio_manager.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/app/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/cancel_button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "ui/animation_open_close.h"
#include "ui/scene_changer.h"
#include "ui/settings_script.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void MainMenuScript::Reflect(TypeBuilder<MainMenuScript>& t) {
  t.Field("settings", &MainMenuScript::settings);
  t.Field("_confirmationPanel", &MainMenuScript::_confirmationPanel);
  t.Field("versionText", &MainMenuScript::versionText);
  t.Field("ExitButton", &MainMenuScript::ExitButton);
  t.Field("tempHint", &MainMenuScript::tempHint);
  t.Field("hapusData", &MainMenuScript::hapusData);
  t.Default("showExitAndDelete", &MainMenuScript::showExitAndDelete);
  t.Method("PlayGame", &MainMenuScript::PlayGame);
  t.Method("OpenSettings", &MainMenuScript::OpenSettings);
  t.Method("CloseSettings", &MainMenuScript::CloseSettings);
  t.Method("OpenMenu", &MainMenuScript::OpenMenu);
  t.Method("CloseMenu", &MainMenuScript::CloseMenu);
  t.Method("ConfirmDeleteData", &MainMenuScript::ConfirmDeleteData);
  t.Method("QuitGame", &MainMenuScript::QuitGame);
}

SceneChanger* MainMenuScript::Changer() const { return GetComponent<SceneChanger>(); }

void MainMenuScript::Start() {
  // A game left through the pause menu is still paused.
  Time::SetTimeScale(1);
  World& w = *gameObject()->world();
  if (InputSystem* in = w.FindService<InputSystem>(); in && in->modal()) in->EndModal();
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
  AudioManager::Play("bgm");
  if (SettingsScript* s = settings.Get()) {
    s->gameObject()->SetActive(false);
    s->SetSettingsDisplay();
    if (Button* close = s->closeBtn.Get()) {
      Ref<MainMenuScript> self(this);
      close->onClick.AddListener([self] {
        if (self) self->CloseSettings();
      });
    }
  }
  if (versionText) versionText->SetText("v" + app::VersionText());
  if (tempHint) tempHint->SetActive(false);
  if (ExitButton) ExitButton->SetActive(showExitAndDelete);
  if (hapusData) hapusData->SetActive(showExitAndDelete);
}

void MainMenuScript::PlayGame() {
  // One press leaves; more presses during the fade do nothing more.
  if (leaving_) return;
  leaving_ = true;
  Ref<SceneChanger> changer(Changer());
  UIUtilityManager* ui = UIUtilityManager::Instance();
  auto change = [changer] {
    if (changer) changer->ChangeScene({});
  };
  if (!ui) return change();
  ui->FadeTransition(change, {}, -1, -1, Ease::InSine, Ease::OutSine);
}

void MainMenuScript::OpenSettings() {
  SettingsScript* s = settings.Get();
  if (!s) return;
  s->gameObject()->SetActive(true);
  s->OpenMenu();
}

void MainMenuScript::CloseSettings() {
  if (SettingsScript* s = settings.Get()) s->CloseMenu();
}

void MainMenuScript::OpenMenu() {
  for (size_t i = 0; i < _confirmationPanel.size(); ++i) {
    AnimationOpenClose* a = _confirmationPanel[i].Get();
    if (!a) continue;
    if (i == 0) a->gameObject()->SetActive(true);
    a->AnimationOpen();
  }
  // The pad's focus starts on the confirmation's way back, the choice that loses nothing.
  EventSystem* events = gameObject()->world()->FindService<EventSystem>();
  AnimationOpenClose* panel = _confirmationPanel.empty() ? nullptr : _confirmationPanel[0].Get();
  if (events && panel)
    if (auto* back = panel->GetComponentInChildren<CancelButton>()) {
      focusBefore_ = events->currentSelectedGameObject();
      events->SetSelectedGameObject(back->gameObject());
    }
}

void MainMenuScript::CloseMenu() {
  if (EventSystem* events = gameObject()->world()->FindService<EventSystem>(); events && focusBefore_) {
    events->SetSelectedGameObject(focusBefore_.Get());
    focusBefore_ = nullptr;
  }
  for (size_t i = 0; i < _confirmationPanel.size(); ++i) {
    AnimationOpenClose* a = _confirmationPanel[i].Get();
    if (!a) continue;
    if (i == 0) a->ButtonAnimationClose();
    else a->AnimationClose();
  }
}

bool MainMenuScript::IsConfirmationOpen() const {
  AnimationOpenClose* a = _confirmationPanel.empty() ? nullptr : _confirmationPanel[0].Get();
  return a && a->gameObject()->activeSelf();
}

void MainMenuScript::ConfirmDeleteData() {
  SaveSystem::Delete(SaveLoadDataManager::PLAYER_FILE_NAME);
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) {
    // The game goes, the player's settings stay: the screen goes on in the language it shows,
    // with the sound as it is, and the next write keeps them.
    PlayerSaveData kept;
    if (const PlayerSaveData* r = save->GetPlayerSaveData()) {
      kept.LanguageUsed = r->LanguageUsed;
      kept.IsPotatoOn = r->IsPotatoOn;
      kept.CameraSensitivity = r->CameraSensitivity;
    }
    save->DeleteCurrentData();
    if (PlayerSaveData* fresh = save->GetPlayerSaveData()) {
      fresh->LanguageUsed = kept.LanguageUsed;
      fresh->IsPotatoOn = kept.IsPotatoOn;
      fresh->CameraSensitivity = kept.CameraSensitivity;
      fresh->IsBGMOn = save->IsBGMOn();
      fresh->IsSFXOn = save->IsSFXOn();
    }
  }
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->PopUpTextLanguage({"Saved game deleted", "Data tersimpan dihapus"});
}

void MainMenuScript::QuitGame() { app::Quit(); }

void MainMenuScript::OnApplicationQuit() {
  // The window closed over the open settings panel: what was set there is kept as its close
  // would keep it (only the café writes at quitting otherwise).
  if (SettingsScript* s = settings.Get(); s && s->IsOpen())
    if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) save->Save();
}

NK_REGISTER_COMPONENT(MainMenuScript)

}  // namespace nk
