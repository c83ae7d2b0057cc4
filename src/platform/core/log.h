// Logging with a subsystem tag; tests capture the records to check the game's own messages.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nk {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
  LogLevel level;
  std::string tag;
  std::string message;
};

namespace Log {
void Info(std::string_view tag, std::string_view message);
void Warning(std::string_view tag, std::string_view message);
void Error(std::string_view tag, std::string_view message);
void Write(LogLevel level, std::string_view tag, std::string_view message);
// Lowest level that reaches the console sink (captures see everything).
void SetConsoleLevel(LogLevel level);
// Also append every record to this file (empty path turns it off).
void SetLogFile(const std::string& path);
}  // namespace Log

// Collects every record written while it lives. Captures nest; each sees all records.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  // Number of records at this level whose message contains the text.
  int Count(LogLevel level, std::string_view contains = {}) const;
  bool Contains(std::string_view contains) const;
  void Clear() { records_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view, std::string_view);
  std::vector<LogRecord> records_;
};

}  // namespace nk
