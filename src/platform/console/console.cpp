// Console registry, tokenizer and the engine-level commands.
#include "platform/console/console.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/app/app_services.h"
#include "platform/console/member_path.h"
#include "platform/core/world.h"

namespace nk {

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
    float s = 0;
    if (a.size() != 1 || std::sscanf(a[0].c_str(), "%f", &s) != 1 || s < 0) {
      c.Error("usage: wait SECONDS");
      return;
    }
    c.waitFrames = static_cast<int>(std::lround(static_cast<double>(s) * 60.0));
  });
  console.Register("timescale", "timescale [X]", [](Console& c, const Console::Args& a) {
    if (!a.empty()) {
      float x = 0;
      if (std::sscanf(a[0].c_str(), "%f", &x) != 1 || x < 0) {
        c.Error("usage: timescale X (X >= 0)");
        return;
      }
      c.world().time().timeScale = x;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "timescale %g", static_cast<double>(c.world().time().timeScale));
    c.Print(buf);
  });
  console.Register("seed", "seed N", [](Console& c, const Console::Args& a) {
    unsigned long long n = 0;
    if (a.size() != 1 || std::sscanf(a[0].c_str(), "%llu", &n) != 1) {
      c.Error("usage: seed N");
      return;
    }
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
