// Console registry, tokenizer and the engine-level commands.
#include "platform/console/console.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <iostream>

#include "platform/app/app_services.h"
#include "platform/console/member_path.h"
#include "platform/core/world.h"

namespace nk {

namespace {
// Longer waits than this (eleven days of frames) would overflow the frame count.
constexpr double MAX_WAIT_SECONDS = 1e6;
// Beyond this one frame of play would be hours of game time: the physics would jump through walls.
constexpr double MAX_TIME_SCALE = 100;
}  // namespace

Console::Console(World& world) : world_(world) {
  output = [](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
}

void Console::Register(std::string name, std::string usage, Handler handler) {
  commands_[std::move(name)] = Entry{std::move(usage), std::move(handler)};
}

bool Console::Has(std::string_view name) const { return commands_.find(name) != commands_.end(); }

std::vector<std::string> Console::CommandNames() const {
  std::vector<std::string> out;
  for (const auto& [n, e] : commands_) out.push_back(n);
  return out;
}

const std::string& Console::Usage(std::string_view name) const {
  static const std::string none;
  auto it = commands_.find(name);
  return it == commands_.end() ? none : it->second.usage;
}

Console::Args Console::Tokenize(std::string_view line) {
  Args out;
  std::string cur;
  bool inQuotes = false, have = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      cur.push_back(c);  // kept so member paths can tell quoted names apart
      have = true;
    } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (have) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur.push_back(c);
      have = true;
    }
  }
  if (have) out.push_back(cur);
  return out;
}

namespace {
// A whole word in quotes loses them; quotes inside a member path stay for its parser.
std::string Unquote(const std::string& w) {
  if (w.size() >= 2 && w.front() == '"' && w.back() == '"' && w.find('"', 1) == w.size() - 1)
    return w.substr(1, w.size() - 2);
  return w;
}
}  // namespace

void Console::Execute(std::string_view line) {
  Args words = Tokenize(line);
  if (words.empty() || words[0][0] == '#') return;
  std::string name = Unquote(words[0]);
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    Error("unknown command '" + name + "'");
    return;
  }
  Args args;
  for (size_t i = 1; i < words.size(); ++i) args.push_back(words[i]);
  it->second.handler(*this, args);
}

void Console::Print(const std::string& line) {
  history_.push_back(line);
  if (history_.size() > 2000) history_.erase(history_.begin(), history_.begin() + 1000);
  if (output) output(line);
}

void Console::Error(const std::string& message) { Print("error: " + message); }

namespace {
std::string Shown(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
}  // namespace

bool Console::ParseNumber(std::string_view word, double& out) {
  // from_chars takes neither a leading '+' nor spaces, and reads no hexadecimal here; "inf" and
  // "nan" read, and are refused as not finite; a value beyond a double is out of range.
  double v = 0;
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, v, std::chars_format::general);
  if (word.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool Console::ParseWhole(std::string_view word, long long& out) {
  long long v = 0;
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, v);
  if (word.empty() || r.ec != std::errc() || r.ptr != end) return false;
  out = v;
  return true;
}

bool Console::ReadFloat(const std::string& word, std::string_view what, double min, double max, float& out,
                        bool maxIncluded) {
  double v = 0;
  if (ParseNumber(word, v) && v >= min && (maxIncluded ? v <= max : v < max)) {
    out = static_cast<float>(v);
    return true;
  }
  Error(std::string(what) + " must be a number from " + Shown(min) + " to " + (maxIncluded ? "" : "below ") +
        Shown(max) + ", not '" + word + "'");
  return false;
}

bool Console::ReadInt(const std::string& word, std::string_view what, long long min, long long max, int& out) {
  long long v = 0;
  if (ParseWhole(word, v) && v >= min && v <= max && v >= INT_MIN && v <= INT_MAX) {
    out = static_cast<int>(v);
    return true;
  }
  Error(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
        ", not '" + word + "'");
  return false;
}

bool Console::ReadUInt64(const std::string& word, std::string_view what, unsigned long long& out) {
  unsigned long long v = 0;
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, v);
  if (!word.empty() && r.ec == std::errc() && r.ptr == end) {
    out = v;
    return true;
  }
  Error(std::string(what) + " must be a whole number from 0 to " + std::to_string(ULLONG_MAX) + ", not '" + word + "'");
  return false;
}

void RegisterPlatformCommands(Console& console) {
  console.Register("help", "help [COMMAND]", [](Console& c, const Console::Args& a) {
    if (!a.empty()) {
      c.Print("usage: " + c.Usage(a[0]));
      return;
    }
    std::string all = "commands:";
    for (const auto& n : c.CommandNames()) all += " " + n;
    c.Print(all);
  });
  console.Register("wait", "wait SECONDS", [](Console& c, const Console::Args& a) {
    if (a.size() != 1) return c.Error("usage: wait SECONDS");
    float s = 0;
    if (!c.ReadFloat(a[0], "SECONDS", 0, MAX_WAIT_SECONDS, s)) return;
    c.waitFrames = static_cast<int>(std::lround(static_cast<double>(s) * 60.0));
  });
  console.Register("timescale", "timescale [X]", [](Console& c, const Console::Args& a) {
    if (a.size() > 1) return c.Error("usage: timescale [X]");
    if (!a.empty()) {
      float x = 0;
      if (!c.ReadFloat(a[0], "X", 0, MAX_TIME_SCALE, x)) return;
      c.world().time().timeScale = x;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "timescale %g", static_cast<double>(c.world().time().timeScale));
    c.Print(buf);
  });
  console.Register("seed", "seed N", [](Console& c, const Console::Args& a) {
    unsigned long long n = 0;
    if (a.size() != 1) return c.Error("usage: seed N");
    if (!c.ReadUInt64(a[0], "N", n)) return;
    c.world().SetSeed(n);
    c.Print("seed " + std::to_string(n));
  });
  console.Register("echo", "echo TEXT...", [](Console& c, const Console::Args& a) {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) s += (i ? " " : "") + Unquote(a[i]);
    c.Print(s);
  });
  console.Register("quit", "quit", [](Console&, const Console::Args&) { app::Quit(); });
  console.Register("get", "get PATH.field", [](Console& c, const Console::Args& a) {
    if (a.size() != 1) return c.Error("usage: get PATH.field");
    std::string value, error;
    if (!GetMember(c.world(), a[0], value, error)) return c.Error(error);
    c.Print(MemberPathText(a[0]) + " " + value);
  });
  console.Register("set", "set PATH.field VALUE", [](Console& c, const Console::Args& a) {
    if (a.size() < 2) return c.Error("usage: set PATH.field VALUE");
    std::string text;
    for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + Unquote(a[i]);
    std::string value, error;
    if (!SetMember(c.world(), a[0], text, error) || !GetMember(c.world(), a[0], value, error))
      return c.Error(error);
    c.Print(MemberPathText(a[0]) + " " + value);
  });
  console.Register("call", "call PATH.method [ARG]", [](Console& c, const Console::Args& a) {
    if (a.empty() || a.size() > 2) return c.Error("usage: call PATH.method [ARG]");
    std::string error;
    if (!CallMember(c.world(), a[0], a.size() == 2 ? Unquote(a[1]) : std::string(), a.size() == 2, error))
      return c.Error(error);
    c.Print("called " + MemberPathText(a[0]));
  });
}

}  // namespace nk
