// JSON parsing for the data files.
#include "platform/scene/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/safe_file.h"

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

// Whether a JSON number token is too large for a double. from_chars reports both overflow and
// underflow as out of range; underflow reads as zero (as the JSON parser does), so only the
// sign of the token's decimal exponent tells them apart.
bool Overflows(std::string_view token) {
  double d = 0;
  auto r = std::from_chars(token.data(), token.data() + token.size(), d);
  if (r.ec != std::errc::result_out_of_range) return false;
  long long exp10 = 0;  // where the first significant digit stands, as a power of ten
  bool seenDigit = false, afterPoint = false;
  size_t i = token[0] == '-' ? 1 : 0;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    char c = token[i];
    if (c == '.') {
      afterPoint = true;
    } else if (!seenDigit && c == '0') {
      if (afterPoint) --exp10;
    } else {
      seenDigit = true;
      if (!afterPoint) ++exp10;
    }
  }
  if (i < token.size()) {
    bool negative = i + 1 < token.size() && token[i + 1] == '-';
    long long e = 0;
    for (size_t k = i + 1; k < token.size(); ++k)
      if (token[k] >= '0' && token[k] <= '9' && e < 1000000000) e = e * 10 + (token[k] - '0');
    exp10 += negative ? -e : e;
  }
  return exp10 > 0;
}

// Number tokens that overflow a double, by their place among the document's numbers, with their
// sign. The JSON parser refuses such a document whole; they are read as zeros (blanked to the
// same length, so positions in messages stay true) and become infinities in the tree, where the
// reader of the field reports them with its object and field.
struct Overflowed {
  std::vector<std::pair<size_t, bool>> numbers;  // ordinal, negative
};

std::string BlankOverflows(std::string_view text, Overflowed& out) {
  std::string copy;
  size_t ordinal = 0;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && (std::string_view("0123456789+-.eE").find(text[i]) != std::string_view::npos)) ++i;
    std::string_view token = text.substr(start, i - start);
    if (token != "-" && Overflows(token)) {
      if (copy.empty()) copy.assign(text);
      copy.replace(start, token.size(), "0" + std::string(token.size() - 1, ' '));
      out.numbers.emplace_back(ordinal, token[0] == '-');
    }
    ++ordinal;
  }
  return copy;
}
}  // namespace

namespace {
ParsedJson Parse(std::string_view text, bool rejectRepeatedKeys) {
  ParsedJson out;
  auto doc = std::make_shared<Json>();
  // JSON lets a repeated key silently replace the first; in data that is always a mistake.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  Overflowed overflowed;
  std::string blanked = BlankOverflows(text, overflowed);
  if (!blanked.empty()) text = blanked;
  size_t number = 0, nextOverflow = 0;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::value && parsed.is_number()) {
      if (nextOverflow < overflowed.numbers.size() && overflowed.numbers[nextOverflow].first == number) {
        double inf = std::numeric_limits<double>::infinity();
        parsed = overflowed.numbers[nextOverflow].second ? -inf : inf;
        ++nextOverflow;
      }
      ++number;
    } else if (!rejectRepeatedKeys) {
      return true;
    } else if (event == Json::parse_event_t::object_start) keys.emplace_back();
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
    // What the parser last read would show the blanked text, not the file's.
    size_t lastRead = out.error.find("; last read: '");
    if (!blanked.empty() && lastRead != std::string::npos) {
      size_t end = out.error.find("'", lastRead + 14);
      out.error.erase(lastRead, end == std::string::npos ? std::string::npos : end + 1 - lastRead);
    }
    return out;
  } catch (const Json::exception& e) {
    // Anything else the parser throws (it should be nothing once overflows are blanked) is
    // still a broken file, never a crash.
    out.error = std::string("not valid JSON: ") + e.what();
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
}  // namespace

ParsedJson ParseJson(std::string_view text) { return Parse(text, true); }
ParsedJson ParseJsonAllowingRepeatedKeys(std::string_view text) { return Parse(text, false); }

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error) {
  // A FIFO or a device named like a data file must not hang the start.
  return app::ReadRegularFile(file, out, MAX_DATA_FILE_BYTES, error) == app::FileRead::Ok;
}

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return std::isfinite(v.get<double>()) ? "a number" : "a number out of range";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

}  // namespace nk::scenedata
