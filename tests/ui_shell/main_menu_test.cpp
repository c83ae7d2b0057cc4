// The main menu and the way between it and the café: the menu starts the time and the music
// (also after a paused game was left through the pause menu, which saves first and fades), Play
// fades and loads the café behind the loading screen, a second change while one loads is
// refused, and after the delete confirmation a new game starts from the default record, with
// neither the deleted file nor its backups coming back.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "characters/bomber_npc_script.h"
#include "characters/main_menu_bomber_spawner.h"
#include "characters/satpam_script.h"
#include "core/day_night_manager.h"
#include "platform/app/app_services.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/nav/navigation_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "menu_fixture.h"
#include "ui/pause_menu_script.h"
#include "ui/scene_changer.h"

namespace nk::test {
namespace {

namespace fs = std::filesystem;

class MainMenuTest : public MenuWorldTest {
 protected:
  void TearDown() override { app::ClearQuitRequest(); }
  // The loading screen's bar comes after the fade panel in the drawing (back to front).
  bool LoaderDrawnOverFade() {
    UIUtilityManager* ui = UIUtilityManager::Instance();
    GameObject* fade = ui->_fadeTransitionCG->gameObject();
    GameObject* bar = ui->_loaderProgressFill->gameObject();
    for (const UICanvasDraw& cd : BuildUIDrawList(*world)) {
      int fadeAt = -1, barAt = -1;
      for (size_t i = 0; i < cd.items.size(); ++i) {
        if (cd.items[i].object == fade) fadeAt = static_cast<int>(i);
        if (cd.items[i].object == bar) barAt = static_cast<int>(i);
      }
      if (fadeAt >= 0 && barAt >= 0) return barAt > fadeAt;
    }
    return false;
  }
};

TEST_F(MainMenuTest, StartsTheTimeTheMusicAndAFilledHiddenSettingsPanel) {
  Time::SetTimeScale(0);
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Music(), "bgm");
  SettingsScript* s = menu->settings.Get();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->gameObject()->activeSelf()) << "hidden until Settings is pressed";
  EXPECT_TRUE(s->bgmOn->activeSelf()) << "and filled from the settings";
  EXPECT_FALSE(s->bgmOff->activeSelf());
  EXPECT_EQ(menu->versionText->text, "v" + app::VersionText());
  EXPECT_FALSE(menu->tempHint->activeSelf());
  // The desktop shows the way out and the delete button, which a phone hides.
  EXPECT_TRUE(menu->ExitButton->activeInHierarchy());
  EXPECT_TRUE(menu->hapusData->activeInHierarchy());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);

  ButtonAt(menu, "Side/SettingsButton")->Press();
  Seconds(0.5f);
  EXPECT_TRUE(s->IsOpen());
  ButtonAt(s, "Panel/CloseButton")->Press();
  Seconds(0.5f);
  EXPECT_FALSE(s->gameObject()->activeSelf()) << "Close, wired by the menu, closes it";

  ButtonAt(menu, "Side/ExitButton")->Press();
  EXPECT_TRUE(app::QuitRequested());
}

// Leaving a paused game through the pause menu: the record is written (with the hour it was
// left at), the screen fades to black before the café goes, and the menu starts with the time
// running again, the music playing and the pause's input hold lifted.
TEST_F(MainMenuTest, LeavingAPausedGameSavesFadesAndStartsTheMenuRunningWithMusic) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(3));
  gm->dayNightManager->timeOfDay = 14.0f;
  gm->PauseGame(true);
  Seconds(0.5f);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  gm->dayNightManager->timeOfDay = 21.5f;  // only the way out saves this hour
  Button* leave = ButtonAt(gm->pauseMenu.Get(), "Panel/MainMenuButton");
  ASSERT_NE(leave, nullptr);
  leave->Press();
  auto disk = OnDisk();
  ASSERT_NE(disk, nullptr);
  EXPECT_NEAR(disk->CurrentTime, 21.5f, 0.01f) << "written when the button is pressed";
  EXPECT_EQ(SceneName(), "Cafe") << "the café stays while the screen darkens";
  float darkest = 0;
  ASSERT_TRUE(RunUntilScene(MAIN_MENU_SCENE, 5, &darkest));
  EXPECT_GT(darkest, 0.99f) << "the screen was black when the café went";
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Music(), "bgm");
  EXPECT_FALSE(world->Service<InputSystem>().modal());
  Seconds(1);
  EXPECT_EQ(FadeAlpha(), 0.0f) << "and it fades back in";
}

// Resumed on the way out (Esc during the fade, or while the menu loads behind the loading
// screen), the game still arrives at the menu: a closed pause menu never leaves the load
// waiting for it, with the screen covered for good.
TEST_F(MainMenuTest, ResumingOnTheWayOutStillArrivesAtTheMenu) {
  for (bool whileLoading : {false, true}) {
    SCOPED_TRACE(whileLoading ? "resumed while the menu loads" : "resumed during the fade");
    ASSERT_NO_FATAL_FAILURE(BootCafe(3));
    // A slow machine: the menu takes many frames to build, longer than the pause menu's close.
    world->Service<SceneManager>().SetObjectsPerFrame(2);
    gm->PauseGame(true);
    Seconds(0.5f);
    PauseMenuScript* pause = gm->pauseMenu.Get();
    ButtonAt(pause, "Panel/MainMenuButton")->Press();
    if (whileLoading) {
      SceneChanger* changer = pause->Changer();
      ASSERT_TRUE(world->RunUntil(120, [&] { return changer->IsLoading(); }));
    }
    gm->PauseGame(false);
    ASSERT_TRUE(RunUntilScene(MAIN_MENU_SCENE, 30));
    Seconds(1);
    EXPECT_FALSE(UIUtilityManager::Instance()->_loaderScreenGO->activeSelf());
    EXPECT_EQ(FadeAlpha(), 0.0f);
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
  }
}

// Play: the screen fades, the café is built in the background behind the loading screen, whose
// bar rises to full, and the menu's music plays on into it.
TEST_F(MainMenuTest, PlayFadesAndLoadsTheCafeBehindTheLoaderWithTheMusicPlayingOn) {
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  SceneChanger* changer = menu->Changer();
  ASSERT_NE(changer, nullptr);
  std::vector<float> progress;
  changer->onAsyncProgress.AddListener([&](float p) { progress.push_back(p); });
  ButtonAt(menu, "Side/PlayButton")->Press();
  UIUtilityManager* ui = UIUtilityManager::Instance();
  bool loaderSeen = false, loaderReadWhileCovered = false;
  for (int i = 0; i < 600 && SceneName() != "Warnet"; ++i) {
    loaderSeen = loaderSeen || ui->_loaderScreenGO->activeSelf();
    if (ui->_loaderScreenGO->activeSelf() && FadeAlpha() > 0.9f) loaderReadWhileCovered = loaderReadWhileCovered || LoaderDrawnOverFade();
    Frames(1);
  }
  ASSERT_EQ(SceneName(), "Warnet");
  EXPECT_TRUE(loaderSeen);
  EXPECT_TRUE(loaderReadWhileCovered) << "the loading screen and its bar are drawn over the black of the fade";
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  Frames(1);
  EXPECT_FALSE(ui->_loaderScreenGO->activeSelf()) << "the loader goes with the old scene";
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(Music(), "bgm");
}

TEST_F(MainMenuTest, ASecondChangeWhileOneLoadsIsRefused) {
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  SceneChanger* changer = menu->Changer();
  changer->ChangeScene({});
  Frames(1);
  ASSERT_TRUE(changer->IsLoading());
  changer->ChangeScene("Cafe");
  EXPECT_EQ(log.Count(LogLevel::Warning, "There's already a scene load async"), 1);
  ASSERT_TRUE(RunUntilScene("Warnet", 10));
}

// After the delete confirmation a new game starts from the default record: the money and the
// café of the deleted game are gone, now and at the next start, where no backup of the
// deleted save takes its place. The player's language stays as chosen.
TEST_F(MainMenuTest, AfterTheDeleteConfirmationANewGameUsesTheDefaultRecord) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(3));
  const float fresh = Save()->DefaultSaveData().Money;
  Spawn("table-1", {0, 0, 5});
  gm->SetMoney(fresh + 123456);
  Save()->SetLanguage(Language::English, false);
  gm->SaveAll();
  // Backups beside the file, as play leaves them.
  std::string file = SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME);
  for (int n = 1; n <= SaveSystem::BACKUP_COUNT; ++n)
    fs::copy_file(file, SaveSystem::BackupPath(SaveLoadDataManager::PLAYER_FILE_NAME, n), fs::copy_options::overwrite_existing);
  world->Service<SceneManager>().LoadScene(MAIN_MENU_SCENE);
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(FindMenu());

  ButtonAt(menu, "Side/DeleteButton")->Press();
  Seconds(0.5f);
  ASSERT_TRUE(menu->IsConfirmationOpen());
  ButtonAt(menu, "DeleteConfirm/Box/ConfirmButton")->Press();
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsConfirmationOpen());
  EXPECT_FALSE(fs::exists(file));
  for (int n = 1; n <= SaveSystem::BACKUP_COUNT; ++n)
    EXPECT_FALSE(fs::exists(SaveSystem::BackupPath(SaveLoadDataManager::PLAYER_FILE_NAME, n))) << "backup " << n;

  ButtonAt(menu, "Side/PlayButton")->Press();
  ASSERT_TRUE(RunUntilScene("Warnet", 10));
  Frames(2);
  gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Money(), fresh);
  EXPECT_EQ(gm->WarnetItemParent->childCount(), 0) << "no table of the deleted game";
  EXPECT_EQ(Save()->GetLanguage(), Language::English) << "the player's language is a setting, not the game";

  // The next start: the fresh game's own file, not a backup of the deleted one.
  world.reset();
  Layers::Reset();
  world = std::make_unique<World>();
  ASSERT_NO_FATAL_FAILURE(BootCafe(3));
  EXPECT_EQ(gm->Money(), fresh);
  EXPECT_EQ(gm->WarnetItemParent->childCount(), 0);
}

// The window closed at the main menu with the settings panel still open: what was set there is
// kept, as the panel's close would keep it (the café's own quit writes everything anyway).
TEST_F(MainMenuTest, LeavingWithTheSettingsOpenKeepsWhatWasSet) {
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  ButtonAt(menu, "Side/SettingsButton")->Press();
  Seconds(0.5f);
  SettingsScript* s = menu->settings.Get();
  ASSERT_TRUE(s->IsOpen());
  ButtonAt(s, "Panel/GamePage/Language/Button")->Press();
  ButtonAt(s, "Panel/GamePage/LowGraphics/Button")->Press();
  world->SendApplicationQuit();
  auto disk = OnDisk();
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->LanguageUsed, Language::English);
  EXPECT_TRUE(disk->IsPotatoOn);
}

// The street before the menu's café is ready for walkers: from either spawn point a whole path
// leads along the navmesh to the bomb spot.
TEST_F(MainMenuTest, TheMenusStreetLeadsFromEachSpawnPointToTheBombSpot) {
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  auto& nav = world->Service<NavigationWorld>();
  ASSERT_TRUE(nav.isBuilt());
  GameObject* spot = world->FindByPath("BombSpots/Spot1");
  ASSERT_NE(spot, nullptr);
  for (const char* from : {"SpawnPoints/SpawnLeft", "SpawnPoints/SpawnRight"}) {
    SCOPED_TRACE(from);
    GameObject* start = world->FindByPath(from);
    ASSERT_NE(start, nullptr);
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(start->transform()->position(), spot->transform()->position(), &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(math::Distance(path.corners.back(), spot->transform()->position()), 0.5f);
  }
}

// Behind the buttons bombers keep walking in to the café's door and the demo guard knocks each
// down: none explodes in the menu and the guard never runs out of pay.
TEST_F(MainMenuTest, TheMenusBombersFallToTheDemoGuard) {
  ASSERT_NO_FATAL_FAILURE(BootMenu());
  auto* spawner = world->FindObjectOfType<MainMenuBomberSpawner>();
  ASSERT_NE(spawner, nullptr);
  SatpamScript* guard = spawner->satpam.Get();
  ASSERT_NE(guard, nullptr);
  const float pay = guard->timerPay;
  std::set<uint64_t> seen, beaten, exploded;
  bool counting = true;  // then only those already on their way are followed to their end
  auto watch = [&] {
    for (BomberNPCScript* b : world->FindObjectsOfType<BomberNPCScript>()) {
      if (counting) seen.insert(b->InstanceID());
      if (seen.count(b->InstanceID()) && b->IsDead()) (b->diedOfExploding ? exploded : beaten).insert(b->InstanceID());
    }
    return false;
  };
  world->RunUntil(static_cast<int>(5.0f * spawner->spawnDelay * 60), watch);
  counting = false;
  world->RunUntil(40 * 60, watch);
  EXPECT_GE(seen.size(), 3u);
  EXPECT_TRUE(exploded.empty());
  EXPECT_EQ(beaten, seen) << "every bomber that came fell to the guard";
  EXPECT_FLOAT_EQ(guard->timerPay, pay);
}

}  // namespace
}  // namespace nk::test
