// The shipped game started at the main menu (or in the café, through the café fixture), with
// shorthands for the menus, the fade, the music and the save file on disk.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "support/cafe_world.h"
#include "ui/main_menu_script.h"
#include "ui/settings_script.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {

class MenuWorldTest : public CafeWorldTest {
 protected:
  // Boots the game at the main menu and runs its first two frames.
  void BootMenu(uint64_t seed = 1) {
    world->SetSeed(seed);
    BootOptions o;
    o.scene = MAIN_MENU_SCENE;
    ASSERT_TRUE(BootGame(*world, o));
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(FindMenu());
  }
  void FindMenu() {
    menu = world->FindObjectOfType<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
  }
  std::string SceneName() const { return world->ActiveScene() ? world->ActiveScene()->name() : ""; }
  // The music playing, by its clip's name ("" when none).
  std::string Music() const {
    AudioManager* a = AudioManager::Instance();
    AudioSource* s = a ? a->AudioSourceBGM() : nullptr;
    AudioClip* c = s && s->isPlaying() ? s->clip.Get() : nullptr;
    return c ? c->displayName() : "";
  }
  float FadeAlpha() const {
    UIUtilityManager* ui = UIUtilityManager::Instance();
    CanvasGroup* cg = ui ? ui->_fadeTransitionCG.Get() : nullptr;
    return cg && cg->gameObject()->activeInHierarchy() ? cg->alpha : 0.0f;
  }
  // Runs frames until the scene named is live (at most `seconds`); the fade's darkest moment
  // before it went live is kept in `darkest`.
  bool RunUntilScene(const std::string& name, float seconds, float* darkest = nullptr) {
    float dark = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (SceneName() == name) {
        if (darkest) *darkest = dark;
        return true;
      }
      dark = std::max(dark, FadeAlpha());
      Frames(1);
    }
    return false;
  }
  Button* ButtonAt(Component* root, const std::string& path) {
    Transform* t = root->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
  }
  // The record as the file holds it now (null when there is no file).
  std::shared_ptr<PlayerSaveData> OnDisk() const { return SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME); }
  SaveLoadDataManager* Save() const { return SaveLoadDataManager::Instance(); }

  MainMenuScript* menu = nullptr;
};

}  // namespace nk::test
