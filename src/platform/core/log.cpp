// Log sinks: spdlog on stderr, an optional file, and the in-memory captures of tests.
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace nk {
namespace {

struct LogState {
  std::vector<LogCapture*> captures;
  LogLevel consoleLevel = LogLevel::Warning;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
};

LogState& State() {
  static LogState state;
  if (!state.console) {
    state.console = std::make_shared<spdlog::logger>(
        "netkafe", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    state.console->set_pattern("[%l] %v");
    state.console->set_level(spdlog::level::trace);
    // NETKAFE_LOG=info shows the game's running commentary on stderr; the default is warnings.
    if (const char* env = std::getenv("NETKAFE_LOG")) {
      std::string_view v(env);
      if (v == "info") state.consoleLevel = LogLevel::Info;
      else if (v == "error") state.consoleLevel = LogLevel::Error;
    }
  }
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
  int n = 0;
  for (const auto& r : records_)
    if (r.level == level && r.message.find(contains) != std::string::npos) ++n;
  return n;
}

bool LogCapture::Contains(std::string_view contains) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const LogRecord& r) { return r.message.find(contains) != std::string::npos; });
}

namespace Log {

void Write(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->records_.push_back({level, std::string(tag), std::string(message)});
  if (level >= s.consoleLevel) s.console->log(ToSpd(level), "{}: {}", tag, message);
  if (s.file) {
    s.file->log(ToSpd(level), "{}: {}", tag, message);
    if (level >= LogLevel::Warning) s.file->flush();
  }
}

void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }
void SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

void SetLogFile(const std::string& path) {
  LogState& s = State();
  s.file.reset();
  if (path.empty()) return;
  try {
    s.file = std::make_shared<spdlog::logger>(
        "netkafe-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
  } catch (const std::exception& e) {
    s.console->warn("log: cannot open log file {}: {}", path, e.what());
  }
}

}  // namespace Log
}  // namespace nk
