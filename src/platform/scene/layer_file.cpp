// Reading the layer table from data.
#include "platform/scene/layer_file.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/scene/json_text.h"

namespace nk::LayerFile {

namespace {
using scenedata::Describe;
using scenedata::Json;

struct Table {
  std::array<std::string, 32> names;
  std::vector<std::pair<int, int>> ignored;  // pairs whose bodies pass through each other
  std::vector<std::string> tags;
};

void Check(const Json& d, Table& t, std::vector<LoadError>& errors, const std::string& file) {
  auto err = [&](std::string path, std::string msg) { errors.push_back({file, std::move(path), std::move(msg)}); };
  if (!d.is_object()) return err("", "layers.json is {\"layers\": [...], \"tags\": [...]}, got " + Describe(d));
  for (const auto& [k, v] : d.items())
    if (k != "layers" && k != "tags" && k != "comment") err("", "unknown key '" + k + "' (layers, tags, comment)");
  if (!d.contains("layers") || !d["layers"].is_array()) return err("layers", "expected a list of layers");
  if (!d.contains("tags") || !d["tags"].is_array()) return err("tags", "expected a list of tag names");

  const Json& layers = d["layers"];
  std::vector<std::pair<int, const Json*>> ignores;
  for (size_t i = 0; i < layers.size(); ++i) {
    const Json& l = layers[i];
    std::string at = "layers[" + std::to_string(i) + "]";
    if (!l.is_object()) {
      err(at, "expected {\"number\": n, \"name\": ..., \"comment\": ...}");
      continue;
    }
    for (const auto& [k, v] : l.items())
      if (k != "number" && k != "name" && k != "comment" && k != "ignores")
        err(at, "unknown key '" + k + "' (number, name, comment, ignores)");
    if (!l.contains("number") || !l["number"].is_number_integer() || l["number"].get<int64_t>() < 0 ||
        l["number"].get<int64_t>() > 31) {
      err(at, "number: expected a whole number from 0 to 31");
      continue;
    }
    int n = static_cast<int>(l["number"].get<int64_t>());
    if (!l.contains("name") || !l["name"].is_string() || l["name"].get<std::string>().empty()) {
      err(at, "name: expected a non-empty string");
      continue;
    }
    std::string name = l["name"].get<std::string>();
    at = "layer '" + name + "'";
    // Every layer says what it is for, so the table can be read without the code.
    if (!l.contains("comment") || !l["comment"].is_string() || l["comment"].get<std::string>().empty())
      err(at, "comment: say what the layer touches and which rays hit it");
    if (!t.names[static_cast<size_t>(n)].empty())
      err(at, "number " + std::to_string(n) + " is also '" + t.names[static_cast<size_t>(n)] + "'");
    for (const auto& other : t.names)
      if (other == name) err(at, "the name is used twice");
    t.names[static_cast<size_t>(n)] = name;
    if (l.contains("ignores")) {
      if (!l["ignores"].is_array()) err(at, "ignores: expected a list of layer names (or \"*\" for all)");
      else ignores.emplace_back(n, &l["ignores"]);
    }
  }
  auto number = [&](const std::string& name) {
    for (int i = 0; i < 32; ++i)
      if (t.names[static_cast<size_t>(i)] == name) return i;
    return -1;
  };
  for (auto [n, list] : ignores)
    for (const auto& other : *list) {
      std::string at = "layer '" + t.names[static_cast<size_t>(n)] + "'";
      if (!other.is_string()) {
        err(at, "ignores: expected layer names, got " + Describe(other));
        continue;
      }
      std::string o = other.get<std::string>();
      if (o == "*") {
        for (int m = 0; m < 32; ++m) t.ignored.emplace_back(n, m);
        continue;
      }
      int m = number(o);
      if (m < 0) err(at, "ignores: unknown layer '" + o + "'");
      else t.ignored.emplace_back(n, m);
    }
  if (number("Default") != 0) err("layers", "layer 0 must be \"Default\"");

  for (size_t i = 0; i < d["tags"].size(); ++i) {
    const Json& tag = d["tags"][i];
    if (!tag.is_string() || tag.get<std::string>().empty()) {
      err("tags[" + std::to_string(i) + "]", "expected a non-empty tag name");
      continue;
    }
    std::string name = tag.get<std::string>();
    for (const auto& seen : t.tags)
      if (seen == name) err("tags", "tag '" + name + "' is listed twice");
    t.tags.push_back(name);
  }
}
}  // namespace

LoadResult LoadText(std::string_view text, std::string_view fileName) {
  LoadResult r;
  std::string file(fileName);
  scenedata::ParsedJson p = scenedata::ParseJson(text);
  if (!p.doc) {
    r.errors.push_back({file, "", p.error});
    return r;
  }
  Table t;
  Check(*p.doc, t, r.errors, file);
  if (!r.ok()) return r;
  Layers::Reset();
  for (int i = 0; i < 32; ++i) Layers::SetName(i, t.names[static_cast<size_t>(i)]);
  for (auto [a, b] : t.ignored) Layers::SetCollides(a, b, false);
  for (auto& tag : t.tags) Layers::AddTag(tag);
  return r;
}

LoadResult Load(const std::filesystem::path& file, std::string_view fileName) {
  std::string text, error;
  if (!scenedata::ReadTextFile(file, text, error)) {
    LoadResult r;
    r.errors.push_back({std::string(fileName), "", error});
    return r;
  }
  return LoadText(text, fileName);
}

}  // namespace nk::LayerFile
