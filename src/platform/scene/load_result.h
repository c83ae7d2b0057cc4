// The outcome of loading a data file: every error found, each naming its file and object path.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace nk {

struct LoadError {
  std::string file;     // as shown to content authors ("scenes/Cafe.json")
  std::string path;     // object path in that file ("Cafe/Desk/Screen"), or empty
  std::string message;  // with the component and field when there is one ("Door.hinge: ...")
  // "file: path: message".
  std::string Text() const;
};

struct LoadResult {
  std::vector<LoadError> errors;
  bool ok() const { return errors.empty(); }
  // One error per line.
  std::string Text() const;
  // Whether some error's text contains `s` (for tests and tools).
  bool Mentions(std::string_view s) const;
  void Append(const LoadResult& other);
};

}  // namespace nk
