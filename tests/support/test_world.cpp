// Fixture support shared by every test program.
#include "support/test_world.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace nk::test {

std::string ReadShippedFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(NK_SOURCE_DATA_DIR) / relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TempDataDir::TempDataDir() {
  if (const char* prev = std::getenv("NETKAFE_DATA_DIR")) {
    previous_ = prev;
    hadPrevious_ = true;
  }
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    auto candidate = base / ("netkafe-test-" + std::to_string(rd()) + std::to_string(i));
    std::error_code ec;
    if (std::filesystem::create_directories(candidate, ec)) {
      path_ = candidate;
      break;
    }
  }
  setenv("NETKAFE_DATA_DIR", path_.c_str(), 1);
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (hadPrevious_) setenv("NETKAFE_DATA_DIR", previous_.c_str(), 1);
  else unsetenv("NETKAFE_DATA_DIR");
}

}  // namespace nk::test
