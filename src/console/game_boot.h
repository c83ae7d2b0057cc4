// Start-up of the game in a world: data tables, the save manager's load, then the game scene.
#pragma once
#include <filesystem>
#include <string>

namespace nk {

class Console;
class World;

struct BootOptions {
  std::string scene = "Cafe";        // the scene the game starts in
  std::filesystem::path dataRoot;    // empty: the shipped data folder
  bool autoplay = false;             // the autoplay bot runs the café from the first frame
  bool autoplaySummaryOnQuit = false;  // and prints its summary when the game quits
};

// Loads the shipped data and the start scene into the world. Returns false (with log errors)
// when the data cannot be loaded.
bool BootGame(World& world, const BootOptions& options);

// The scene a player's game starts in: the real café when it is shipped, else the test café.
std::string PlayersStartScene();
// The main menu's scene.
inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";
// Where the program starts a player by default: the main menu when it is shipped, else the
// game scene.
std::string DefaultStartScene();

// Every game command on top of the engine's own (money, save, pcs, ...).
void RegisterGameCommands(Console& console);
// `autoplay on|off|status|summary` (console/autoplay_commands.cpp), part of the game commands.
void RegisterAutoplayCommands(Console& console);
// `menu` and `scene NAME` (console/menu_commands.cpp), part of the game commands.
void RegisterMenuCommands(Console& console);

}  // namespace nk
