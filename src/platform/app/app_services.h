// Application services: version, quit request, game data folder, opening a web address.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nk::app {

const std::string& VersionText();
// Asks the front end to leave at the end of the frame.
void Quit();
bool QuitRequested();
void ClearQuitRequest();
// The file a build writes at the top of its build tree: one line, the source tree's data folder
// (relative to the file's own folder, so a checkout moved whole still finds it).
inline constexpr const char* BUILD_TREE_MARKER = "netkafe-build-tree.txt";

// Where the shipped data (scenes, templates, assets) was looked for, and where it was found.
struct GameDataSearch {
  std::filesystem::path found;      // empty when no place had it
  std::vector<std::string> looked;  // each place tried that did not do, and why
  bool ok() const { return !found.empty(); }
  // What a player reads when the game cannot start: every place looked at, and the way out
  // (empty when the folder was found).
  std::string Explain() const;
};
// Looks, in order, at: the override (the value of $NETKAFE_GAME_DATA, null or empty when unset),
// which is then the only place looked at; the installed folder beside the program
// (`<programDir>/../share/netkafe/data`); the data folder that a build tree's marker names, in the
// program's folder or a folder above it. A program copied out of its build tree, or installed
// without its data, finds nothing rather than a source tree compiled into it.
GameDataSearch FindGameData(const char* overrideDir, const std::filesystem::path& programDir);
// The same for this process: $NETKAFE_GAME_DATA and the folder of /proc/self/exe.
GameDataSearch FindGameData();
// FindGameData().found: empty when there is none (the programs refuse to start then).
std::filesystem::path GameDataPath();
// For a program's start: true when the data folder is there, else prints Explain() to stderr.
bool RequireGameData();
// Opens an http(s) address in the user's browser: the desktop's opener (xdg-open) is started
// with fork and execvp and gets the address as its one argument, never through a shell; other
// schemes are refused. Without a display (or with NETKAFE_NO_BROWSER set) it is only logged.
// Returns whether it was handed on.
bool OpenURL(std::string_view url);
// The program and arguments OpenURL starts for an address it accepts (empty for one it
// refuses): the opener's name, then the address unchanged as a single argument.
std::vector<std::string> OpenerArguments(std::string_view url);
// Whether the device has a touch screen (the desktop front end says so); on-screen touch
// controls are shown only then.
bool HasTouchScreen();
void SetHasTouchScreen(bool value);
// Whether the address is one OpenURL would hand on.
bool IsOpenableURL(std::string_view url);

}  // namespace nk::app
