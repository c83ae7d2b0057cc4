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

  // Numbers in commands, read strictly: the whole word, a finite number, within [min, max]
  // (below max when maxIncluded is false); whole numbers without a fraction or exponent. On
  // anything else an error line names what was wanted and the word ("error: HOURS must be a
  // number from 0 to below 24, not 'nan'"), and false is returned with `out` unchanged.
  bool ReadFloat(const std::string& word, std::string_view what, double min, double max, float& out,
                 bool maxIncluded = true);
  bool ReadInt(const std::string& word, std::string_view what, long long min, long long max, int& out);
  bool ReadUInt64(const std::string& word, std::string_view what, unsigned long long& out);
  // The parsing alone, without messages: whole word, finite; false otherwise.
  static bool ParseNumber(std::string_view word, double& out);
  static bool ParseWhole(std::string_view word, long long& out);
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
