// Where the game keeps its files: saves (persistent data), settings, logs.
#pragma once
#include <filesystem>

namespace nk::app {

// $NETKAFE_DATA_DIR when set, else $XDG_DATA_HOME/netkafe, else ~/.local/share/netkafe.
std::filesystem::path PersistentDataPath();
// $XDG_CONFIG_HOME/netkafe, else ~/.config/netkafe (NETKAFE_DATA_DIR/config when that is set).
std::filesystem::path ConfigPath();
// $XDG_STATE_HOME/netkafe, else ~/.local/state/netkafe (NETKAFE_DATA_DIR/state when that is set).
std::filesystem::path StatePath();

}  // namespace nk::app
