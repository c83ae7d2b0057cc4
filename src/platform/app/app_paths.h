// Where the game keeps its files: saves (persistent data), settings, logs.
#pragma once
#include <filesystem>

namespace nk::app {

// $NETKAFE_DATA_DIR when set, else $XDG_DATA_HOME/netkafe, else ~/.local/share/netkafe; or the
// folder given to SetPersistentDataOverride.
std::filesystem::path PersistentDataPath();
// Saves go below `folder` instead, until it is set back to empty (settings and logs stay put).
void SetPersistentDataOverride(std::filesystem::path folder);
// $XDG_CONFIG_HOME/netkafe, else ~/.config/netkafe (NETKAFE_DATA_DIR/config when that is set).
std::filesystem::path ConfigPath();
// $XDG_STATE_HOME/netkafe, else ~/.local/state/netkafe (NETKAFE_DATA_DIR/state when that is set).
std::filesystem::path StatePath();

}  // namespace nk::app
