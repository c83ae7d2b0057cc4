// Text forms of load errors.
#include "platform/scene/load_result.h"

namespace nk {

std::string LoadError::Text() const {
  std::string out = file;
  if (!path.empty()) out += (out.empty() ? "" : ": ") + path;
  if (!out.empty()) out += ": ";
  return out + message;
}

std::string LoadResult::Text() const {
  std::string out;
  for (const auto& e : errors) {
    if (!out.empty()) out += '\n';
    out += e.Text();
  }
  return out;
}

bool LoadResult::Mentions(std::string_view s) const {
  for (const auto& e : errors)
    if (e.Text().find(s) != std::string::npos) return true;
  return false;
}

void LoadResult::Append(const LoadResult& other) {
  errors.insert(errors.end(), other.errors.begin(), other.errors.end());
}

}  // namespace nk
