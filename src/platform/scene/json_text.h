// Reading data files as JSON: parse with a readable error, a nesting limit, and value descriptions
// for messages. Used only inside the scene module.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace nk::scenedata {

using Json = nlohmann::json;

// Deeper documents are refused, so nothing that walks them can run out of stack.
constexpr int MAX_JSON_DEPTH = 64;

struct ParsedJson {
  std::shared_ptr<const Json> doc;  // null on error
  std::string error;
};

ParsedJson ParseJson(std::string_view text);
// Reads the whole file; false with a message when it cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error);
// "a number", "a string", ... for messages.
std::string Describe(const Json& v);

}  // namespace nk::scenedata
