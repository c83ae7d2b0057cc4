// Version, quit flag, data folder lookup and the browser hand-off.
#include "platform/app/app_services.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace nk::app {
namespace {
bool g_quit = false;
bool g_touch = false;

std::filesystem::path ExeDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p.parent_path();
}
}  // namespace

const std::string& VersionText() {
  static const std::string v = NK_VERSION_TEXT;
  return v;
}

void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }
bool HasTouchScreen() { return g_touch; }
void SetHasTouchScreen(bool value) { g_touch = value; }

std::filesystem::path GameDataPath() {
  if (const char* env = std::getenv("NETKAFE_GAME_DATA"); env && *env) return env;
  std::error_code ec;
  auto exe = ExeDir();
  if (!exe.empty()) {
    auto installed = exe / ".." / "share" / "netkafe" / "data";
    if (std::filesystem::is_directory(installed, ec)) return std::filesystem::weakly_canonical(installed, ec);
  }
  return NK_SOURCE_DATA_DIR;
}

bool IsOpenableURL(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!(starts("https://") || starts("http://"))) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return url.size() < 2048;
}

bool OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("app", "refusing to open address: " + std::string(url));
    return false;
  }
  const char* noBrowser = std::getenv("NETKAFE_NO_BROWSER");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((noBrowser && *noBrowser) || (!(display && *display) && !(wayland && *wayland))) {
    Log::Info("app", "open address: " + std::string(url));
    return false;
  }
  std::string arg(url);
  pid_t pid = fork();
  if (pid == 0) {
    // Double fork so the browser is not our child and needs no reaping.
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", arg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace nk::app
