// The developer console: a registry of commands shared by the headless and desktop front ends.
// Each command prints plain lines ("money 1500", "error: ...") so scripts can read them.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nk {

class World;

class Console {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(Console&, const Args&)>;

  explicit Console(World& world);

  void Register(std::string name, std::string usage, Handler handler);
  bool Has(std::string_view name) const;
  // Runs one line now. Blank lines and lines starting with '#' do nothing.
  void Execute(std::string_view line);

  void Print(const std::string& line);
  void Error(const std::string& message);  // "error: message"
  // Where printed lines go (standard output unless replaced).
  std::function<void(const std::string&)> output;
  // Every printed line is also kept here (the desktop console shows it; tests read it).
  const std::vector<std::string>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  World& world() { return world_; }
  // Frames the script runner holds back the next command (set by `wait`).
  int waitFrames = 0;

  std::vector<std::string> CommandNames() const;
  const std::string& Usage(std::string_view name) const;

  // Splits a line into words; double quotes group words with spaces.
  static Args Tokenize(std::string_view line);

 private:
  struct Entry {
    std::string usage;
    Handler handler;
  };
  World& world_;
  std::map<std::string, Entry, std::less<>> commands_;
  std::vector<std::string> history_;
};

// wait, timescale, seed, echo, quit, get, set, call, help.
void RegisterPlatformCommands(Console& console);

}  // namespace nk
