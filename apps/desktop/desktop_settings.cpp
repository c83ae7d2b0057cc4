// Reading and writing the desktop settings file; every value is checked and kept in range.
#include "desktop_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <variant>

#include "platform/app/app_paths.h"
#include "platform/app/safe_file.h"
#include "platform/core/log.h"
#include "platform/scene/json_text.h"

namespace nk::desktop {

namespace {
using Json = nlohmann::json;

// Settings files are a few hundred bytes; anything this large is not one.
constexpr std::uintmax_t MAX_SETTINGS_FILE_BYTES = std::uintmax_t{1} << 20;

struct Entry {
  const char* key;
  std::variant<bool DesktopSettings::*, int DesktopSettings::*, float DesktopSettings::*> member;
  float min = 0, max = 0;  // numbers only; min == max means no range
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"fullscreen", &DesktopSettings::fullscreen},
      {"windowWidth", &DesktopSettings::windowWidth, MIN_WINDOW_WIDTH, 16384},
      {"windowHeight", &DesktopSettings::windowHeight, MIN_WINDOW_HEIGHT, 16384},
      {"vsync", &DesktopSettings::vsync},
      {"frameCap", &DesktopSettings::frameCap, 0, MAX_FRAME_CAP},
      {"pauseOnFocusLoss", &DesktopSettings::pauseOnFocusLoss},
      {"muteOnFocusLoss", &DesktopSettings::muteOnFocusLoss},
      {"quality", &DesktopSettings::quality, 0, 2},
      {"renderScale", &DesktopSettings::renderScale, RENDER_SCALE_RANGE.min, RENDER_SCALE_RANGE.max},
      {"uiScale", &DesktopSettings::uiScale, UI_SCALE_RANGE.min, UI_SCALE_RANGE.max},
      {"fieldOfView", &DesktopSettings::fieldOfView, FIELD_OF_VIEW_RANGE.min, FIELD_OF_VIEW_RANGE.max},
      {"headBob", &DesktopSettings::headBob},
      {"invertMouse", &DesktopSettings::invertMouse},
      {"mouseSensitivity", &DesktopSettings::mouseSensitivity, SENSITIVITY_RANGE.min, SENSITIVITY_RANGE.max},
  };
  return entries;
}

const Entry* FindEntry(const std::string& key) {
  for (const Entry& e : Entries())
    if (key == e.key) return &e;
  return nullptr;
}

// Puts one JSON value into its setting; false with a reason when it cannot.
bool Assign(const Entry& e, const Json& v, DesktopSettings& s, std::string& problem) {
  std::string key = e.key;
  if (auto* b = std::get_if<bool DesktopSettings::*>(&e.member)) {
    if (!v.is_boolean()) return problem = key + ": expected true or false", false;
    s.*(*b) = v.get<bool>();
    return true;
  }
  if (!v.is_number()) return problem = key + ": expected a number", false;
  double d = v.get<double>();
  if (!std::isfinite(d)) return problem = key + ": not a finite number", false;
  double clamped = std::min<double>(std::max<double>(d, e.min), e.max);
  if (clamped != d) problem = key + ": " + std::to_string(d) + " is out of range, kept at " + std::to_string(clamped);
  if (auto* i = std::get_if<int DesktopSettings::*>(&e.member)) {
    if (std::floor(clamped) != clamped) return problem = key + ": expected a whole number", false;
    s.*(*i) = static_cast<int>(clamped);
  } else {
    s.*(std::get<float DesktopSettings::*>(e.member)) = static_cast<float>(clamped);
  }
  return true;
}
}  // namespace

std::filesystem::path SettingsFile() { return app::ConfigPath() / "settings.json"; }

bool SettingsFromJson(const std::string& text, DesktopSettings& out, std::vector<std::string>* problems) {
  // A number too large for a double (1e999) is one bad value, not a file that is not settings.
  const scenedata::ParsedJson parsed = scenedata::ParseJsonAllowingRepeatedKeys(text);
  if (!parsed.doc || !parsed.doc->is_object()) {
    if (problems) problems->push_back("not a JSON object");
    return false;
  }
  const Json& doc = *parsed.doc;
  auto report = [&](const std::string& p) {
    if (problems && !p.empty()) problems->push_back(p);
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key == "bindings") {
      std::string error;
      if (!it.value().is_object()) report("bindings: expected an object");
      else if (!out.bindings.FromJson(it.value().dump(), &error)) report("bindings: " + error);
      continue;
    }
    const Entry* e = FindEntry(key);
    if (!e) {
      report("unknown setting '" + key + "'");
      continue;
    }
    std::string problem;
    Assign(*e, it.value(), out, problem);
    report(problem);
  }
  return true;
}

std::string SettingsToJson(const DesktopSettings& s) {
  Json doc = Json::object();
  for (const Entry& e : Entries()) {
    std::visit([&](auto member) { doc[e.key] = s.*member; }, e.member);
  }
  doc["bindings"] = Json::parse(s.bindings.ToJson(), nullptr, false);
  return doc.dump(2) + "\n";
}

DesktopSettings LoadSettings(const std::filesystem::path& file) {
  DesktopSettings s;
  // Never waits on a FIFO or a device in the file's place: that is not a settings file either.
  std::string text, error;
  const app::FileRead read = app::ReadRegularFile(file, text, MAX_SETTINGS_FILE_BYTES, error);
  if (read == app::FileRead::Missing) return s;
  if (read == app::FileRead::Failed) {
    Log::Warning("settings", error + "; using the defaults");
    return s;
  }
  std::vector<std::string> problems;
  if (read != app::FileRead::Ok || !SettingsFromJson(text, s, &problems)) {
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".bad";
    std::filesystem::rename(file, aside, ec);
    Log::Warning("settings", file.string() + " is not a settings file" + (error.empty() ? "" : " (" + error + ")") +
                                 "; using the defaults" +
                                 (ec ? std::string() : " (the old file is kept as " + aside.string() + ")"));
    return DesktopSettings{};
  }
  for (const std::string& p : problems) Log::Warning("settings", file.string() + ": " + p);
  return s;
}

bool SaveSettings(const DesktopSettings& s, const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << SettingsToJson(s);
    out.flush();
    if (!out) {
      Log::Warning("settings", "cannot write " + tmp.string());
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    Log::Warning("settings", "cannot replace " + file.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool SetSettingByName(DesktopSettings& s, const std::string& key, const std::string& value, std::string& error) {
  const Entry* e = FindEntry(key);
  if (!e) return error = "unknown setting '" + key + "'", false;
  const scenedata::ParsedJson parsed = scenedata::ParseJsonAllowingRepeatedKeys(value);
  Json v = parsed.doc ? *parsed.doc : Json(Json::value_t::discarded);
  if (v.is_discarded()) {
    if (value == "on" || value == "yes") v = true;
    else if (value == "off" || value == "no") v = false;
    else return error = key + ": cannot read '" + value + "'", false;
  }
  std::string problem;
  if (!Assign(*e, v, s, problem)) return error = problem, false;
  return true;
}

namespace {

// One option of the panel's window page: a switch, or a float or int setting that steps
// through `values`.
struct PanelOption {
  const char* name;
  bool DesktopSettings::*onOff = nullptr;
  float DesktopSettings::*real = nullptr;
  int DesktopSettings::*whole = nullptr;
  std::vector<float> values;
};

std::vector<float> Grid(float from, float to, float step) {
  std::vector<float> v;
  for (int i = 0; from + static_cast<float>(i) * step <= to + step * 0.01f; ++i) v.push_back(from + static_cast<float>(i) * step);
  return v;
}

const std::vector<PanelOption>& PanelOptions() {
  static const std::vector<PanelOption> options = {
      {"uiScale", nullptr, &DesktopSettings::uiScale, nullptr, Grid(UI_SCALE_RANGE.min, UI_SCALE_RANGE.max, 0.25f)},
      {"fieldOfView", nullptr, &DesktopSettings::fieldOfView, nullptr,
       Grid(FIELD_OF_VIEW_RANGE.min, FIELD_OF_VIEW_RANGE.max, 5.0f)},
      {"headBob", &DesktopSettings::headBob},
      {"invertMouse", &DesktopSettings::invertMouse},
      {"fullscreen", &DesktopSettings::fullscreen},
      {"vsync", &DesktopSettings::vsync},
      {"frameCap", nullptr, nullptr, &DesktopSettings::frameCap, {0, 30, 60, 120, 144, 240}},
      {"pauseOnFocusLoss", &DesktopSettings::pauseOnFocusLoss},
      {"muteOnFocusLoss", &DesktopSettings::muteOnFocusLoss},
  };
  return options;
}

const PanelOption* FindPanelOption(std::string_view name) {
  for (const PanelOption& o : PanelOptions())
    if (name == o.name) return &o;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& DesktopPlayerOptions::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const PanelOption& o : PanelOptions()) n.push_back(o.name);
    return n;
  }();
  return names;
}

bool DesktopPlayerOptions::Has(std::string_view option) const { return FindPanelOption(option) != nullptr; }

bool DesktopPlayerOptions::IsSwitch(std::string_view option) const {
  const PanelOption* o = FindPanelOption(option);
  return o && o->onOff;
}

std::vector<std::string> DesktopPlayerOptions::Value(std::string_view option) const {
  const PanelOption* o = FindPanelOption(option);
  if (!o) return {};
  if (o->onOff) return settings_.*(o->onOff) ? std::vector<std::string>{"On", "Aktif"} : std::vector<std::string>{"Off", "Mati"};
  char buf[32];
  if (o->whole) {
    int v = settings_.*(o->whole);
    if (v <= 0) return {"No limit", "Tanpa batas"};
    std::snprintf(buf, sizeof buf, "%d fps", v);
    return {buf};
  }
  float v = settings_.*(o->real);
  if (o->real == &DesktopSettings::uiScale) std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(std::lround(v * 100)));
  else std::snprintf(buf, sizeof buf, "%d\u00B0", static_cast<int>(std::lround(v)));
  return {buf};
}

bool DesktopPlayerOptions::Change(std::string_view option, int steps) {
  const PanelOption* o = FindPanelOption(option);
  if (!o || steps == 0) return false;
  if (o->onOff) {
    settings_.*(o->onOff) = !(settings_.*(o->onOff));
  } else {
    float now = o->real ? settings_.*(o->real) : static_cast<float>(settings_.*(o->whole));
    // From a value between the steps (a hand-edited file) the first step lands on the grid.
    float next = now;
    const std::vector<float>& v = o->values;
    for (int left = std::abs(steps); left > 0; --left) {
      float from = next;
      if (steps > 0) {
        auto it = std::find_if(v.begin(), v.end(), [&](float x) { return x > from + 1e-3f; });
        if (it != v.end()) next = *it;
      } else {
        auto it = std::find_if(v.rbegin(), v.rend(), [&](float x) { return x < from - 1e-3f; });
        if (it != v.rend()) next = *it;
      }
    }
    if (next == now) return false;
    if (o->real) settings_.*(o->real) = next;
    else settings_.*(o->whole) = static_cast<int>(std::lround(next));
  }
  if (changed_) changed_(o->name);
  return true;
}

void DesktopPlayerOptions::BindingsChanged() {
  if (changed_) changed_("bindings");
}

std::vector<std::string> SettingNames() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.push_back(e.key);
  out.push_back("bindings");
  return out;
}

}  // namespace nk::desktop
