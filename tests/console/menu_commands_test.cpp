// The menus' console commands: `menu` names the scene and the panels open on it (and the
// settings page shown); `scene NAME` changes scene through the scene changer, keeping the café
// it leaves (its hour is there when it comes back), and refuses a scene that is not shipped.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/game_script.h"
#include "support/test_world.h"

namespace nk {
namespace {

TEST(MenuCommandsTest, MenuNamesTheSceneAndItsPanelsAndSceneChangesThroughTheChanger) {
  test::TempDataDir dir;
  auto lines = test::RunGameScriptText(
      "wait 0.1\n"
      "menu\n"
      "time 15\n"
      "scene MainMenu\n"
      "wait 1\n"
      "menu\n"
      "call MainMenu.MainMenuScript.OpenSettings\n"
      "wait 0.5\n"
      "menu\n"
      "call SettingsPanel.SettingsPages.ShowPage 1\n"
      "menu\n"
      "call MainMenu.MainMenuScript.OpenMenu\n"
      "wait 0.5\n"
      "menu\n"
      "scene Nowhere\n"
      "scene ../Cafe\n"
      "scene Cafe\n"
      "wait 1\n"
      "time\n"
      "menu\n"
      "quit\n");
  std::vector<std::string> menus, others;
  for (const std::string& l : lines) (l.rfind("menu ", 0) == 0 ? menus : others).push_back(l);
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "menu scene=Cafe panels=none",
                       "menu scene=MainMenu panels=none",
                       "menu scene=MainMenu panels=settings page=GamePage",
                       "menu scene=MainMenu panels=settings page=KeysPage",
                       "menu scene=MainMenu panels=delete+settings page=KeysPage",
                       "menu scene=Cafe panels=none",
                   }))
      << test::JoinedLines(lines);
  std::string all = test::JoinedLines(others);
  EXPECT_NE(all.find("scene MainMenu\n"), std::string::npos) << all;
  EXPECT_NE(all.find("error: no scene 'Nowhere'\n"), std::string::npos) << all;
  EXPECT_NE(all.find("error: no scene '../Cafe'\n"), std::string::npos) << all;
  EXPECT_NE(all.find("time 15:0"), all.rfind("time 15:0")) << "the hour set before leaving is back\n" << all;
}

}  // namespace
}  // namespace nk
