// Reading data files as JSON: parse with a readable error, a nesting limit, and value descriptions
// for messages. Used by the scene module (and the desktop settings file).
#pragma once
#include <cstdint>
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

// Data files: strict JSON, no key twice in one object, at most MAX_JSON_DEPTH deep. A number
// too large for a double does not fail the text: it reads as an infinity of its sign where it
// stands, so that what reads that value reports it with its object and field. Never throws.
ParsedJson ParseJson(std::string_view text);
// The same without the rule on repeated keys (the last one counts, as JSON readers do): for
// files people edit by hand, such as the desktop settings.
ParsedJson ParseJsonAllowingRepeatedKeys(std::string_view text);
// Larger data files are refused unread.
constexpr std::uintmax_t MAX_DATA_FILE_BYTES = std::uintmax_t{64} << 20;

// Reads the whole file; false with a message when it cannot be read (missing, not a regular
// file, too large): never waits on a FIFO or a device in the file's place.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error);
// "a number", "a string", ... for messages.
std::string Describe(const Json& v);

}  // namespace nk::scenedata
