// Application services: version, quit request, game data folder, opening a web address.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace nk::app {

const std::string& VersionText();
// Asks the front end to leave at the end of the frame.
void Quit();
bool QuitRequested();
void ClearQuitRequest();
// The folder with the shipped data (scenes, templates, assets):
// $NETKAFE_GAME_DATA, else data/ next to the program's share folder, else the source tree's data/.
std::filesystem::path GameDataPath();
// Opens an http(s) address in the user's browser (without a shell); other schemes are refused.
// Headless builds (or NETKAFE_NO_BROWSER set) only log it. Returns whether it was handed on.
bool OpenURL(std::string_view url);
// Whether the device has a touch screen (the desktop front end says so); on-screen touch
// controls are shown only then.
bool HasTouchScreen();
void SetHasTouchScreen(bool value);
// Whether the address is one OpenURL would hand on.
bool IsOpenableURL(std::string_view url);

}  // namespace nk::app
