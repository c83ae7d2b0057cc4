// JSON parsing for the data files.
#include "platform/scene/json_text.h"

#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace nk::scenedata {

namespace {
int Depth(const Json& root) {
  // Iterative, so a hostile document cannot exhaust the stack while being measured.
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [v, d] = stack.back();
    stack.pop_back();
    if (d > deepest) deepest = d;
    if (d > MAX_JSON_DEPTH) return d;
    if (v->is_structured())
      for (const auto& child : *v) stack.emplace_back(&child, d + 1);
  }
  return deepest;
}
}  // namespace

ParsedJson ParseJson(std::string_view text) {
  ParsedJson out;
  auto doc = std::make_shared<Json>();
  // JSON lets a repeated key silently replace the first; in data that is always a mistake.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    else if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    else if (event == Json::parse_event_t::key && !keys.empty() && parsed.is_string() &&
             !keys.back().insert(parsed.get<std::string>()).second && repeated.empty())
      repeated = parsed.get<std::string>();
    return true;
  };
  try {
    *doc = Json::parse(text.begin(), text.end(), watch);
  } catch (const Json::parse_error& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
    std::string what = e.what();
    size_t at = what.find("parse error");
    out.error = "not valid JSON: " + (at == std::string::npos ? what : what.substr(at));
    return out;
  }
  if (!repeated.empty()) {
    out.error = "the key '" + repeated + "' appears twice in one object";
    return out;
  }
  if (Depth(*doc) > MAX_JSON_DEPTH) {
    out.error = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return out;
  }
  out.doc = std::move(doc);
  return out;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  out = ss.str();
  return true;
}

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

}  // namespace nk::scenedata
