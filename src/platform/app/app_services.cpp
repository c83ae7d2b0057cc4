// Version, quit flag, data folder lookup and the browser hand-off.
#include "platform/app/app_services.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

// Where the installed data is, seen from the installed program (GNUInstallDirs' bin and share).
#ifndef NK_INSTALL_DATA_RELATIVE
#define NK_INSTALL_DATA_RELATIVE "../share/netkafe/data"
#endif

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

GameDataSearch FindGameData(const char* overrideDir, const std::filesystem::path& programDir) {
  namespace fs = std::filesystem;
  GameDataSearch search;
  std::error_code ec;
  auto accept = [&](const fs::path& dir, const std::string& what) {
    if (fs::is_directory(dir, ec)) {
      search.found = fs::weakly_canonical(dir, ec);
      if (ec || search.found.empty()) search.found = dir;
      return true;
    }
    search.looked.push_back(dir.string() + " (" + what + "): no such folder");
    return false;
  };
  // Asked for by name: nothing else would be what the player meant.
  if (overrideDir && *overrideDir) {
    accept(fs::path(overrideDir), "$NETKAFE_GAME_DATA");
    return search;
  }
  if (programDir.empty()) {
    search.looked.push_back("the program's own folder: unknown (/proc/self/exe cannot be read)");
    return search;
  }
  const fs::path program = fs::absolute(programDir, ec).lexically_normal();
  if (accept((program / NK_INSTALL_DATA_RELATIVE).lexically_normal(), "installed beside the program"))
    return search;
  for (fs::path dir = program; !dir.empty(); dir = dir.parent_path()) {
    fs::path marker = dir / BUILD_TREE_MARKER;
    if (fs::is_regular_file(marker, ec)) {
      std::ifstream in(marker);
      std::string line;
      std::getline(in, line);
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
      if (line.empty()) {
        search.looked.push_back(marker.string() + ": names no folder");
        return search;
      }
      accept((dir / fs::path(line)).lexically_normal(), "the source tree's, named by " + marker.string());
      return search;
    }
    if (dir == dir.parent_path()) break;
  }
  search.looked.push_back(std::string("a build tree's ") + BUILD_TREE_MARKER + " in " + program.string() +
                          " or a folder above it: none");
  return search;
}

std::string GameDataSearch::Explain() const {
  if (ok()) return {};
  std::string text = "netkafe: the game's data folder was not found. Looked at:\n";
  for (const std::string& place : looked) text += "  " + place + "\n";
  text += "Reinstall the game, or set NETKAFE_GAME_DATA to its data folder (the one with scenes/ in it).\n";
  return text;
}

GameDataSearch FindGameData() { return FindGameData(std::getenv("NETKAFE_GAME_DATA"), ExeDir()); }

std::filesystem::path GameDataPath() { return FindGameData().found; }

bool RequireGameData() {
  GameDataSearch search = FindGameData();
  if (!search.ok()) {
    std::fputs(search.Explain().c_str(), stderr);
    return false;
  }
  Log::Info("app", "game data: " + search.found.string());
  return true;
}

bool IsOpenableURL(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!(starts("https://") || starts("http://"))) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return url.size() < 2048;
}

std::vector<std::string> OpenerArguments(std::string_view url) {
  if (!IsOpenableURL(url)) return {};
  return {"xdg-open", std::string(url)};
}

bool OpenURL(std::string_view url) {
  std::vector<std::string> args = OpenerArguments(url);
  if (args.empty()) {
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
  // Built before the fork: the child only execs.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Double fork so the browser is not our child and needs no reaping.
    if (fork() == 0) {
      execvp(argv[0], argv.data());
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
