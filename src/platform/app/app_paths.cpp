// Resolution of the XDG folders, with NETKAFE_DATA_DIR keeping tests away from a player's files.
#include "platform/app/app_paths.h"

#include <cstdlib>
#include <string>

namespace nk::app {
namespace {

std::filesystem::path EnvPath(const char* name) {
  const char* v = std::getenv(name);
  if (v && *v) return std::filesystem::path(v);
  return {};
}

std::filesystem::path Home() {
  auto h = EnvPath("HOME");
  return h.empty() ? std::filesystem::path(".") : h;
}

std::filesystem::path Xdg(const char* var, const char* fallback, const char* sub) {
  auto override_dir = EnvPath("NETKAFE_DATA_DIR");
  if (!override_dir.empty()) return sub ? override_dir / sub : override_dir;
  auto base = EnvPath(var);
  if (base.empty()) base = Home() / fallback;
  return base / "netkafe";
}

std::filesystem::path& PersistentOverride() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path PersistentDataPath() {
  const std::filesystem::path& o = PersistentOverride();
  return o.empty() ? Xdg("XDG_DATA_HOME", ".local/share", nullptr) : o;
}
void SetPersistentDataOverride(std::filesystem::path folder) { PersistentOverride() = std::move(folder); }
std::filesystem::path ConfigPath() { return Xdg("XDG_CONFIG_HOME", ".config", "config"); }
std::filesystem::path StatePath() { return Xdg("XDG_STATE_HOME", ".local/state", "state"); }

}  // namespace nk::app
