// Fixture for save tests: a fresh data folder per test and a reset backup clock.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/save_system.h"
#include "platform/core/log.h"

namespace nk::test {

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/nk_save_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    setenv("NETKAFE_DATA_DIR", dir_.c_str(), 1);
    SaveSystem::NoteStart();
    SaveSystem::FailStepForTest("");
    // Damage tests log hundreds of expected warnings; the captures still see them all.
    Log::SetConsoleLevel(LogLevel::Error);
  }
  // Moves the test's data folder to tmpfs when the machine has one (syncs cost nothing there).
  void UseTmpfsIfPresent() {
    if (!std::filesystem::is_directory("/dev/shm")) return;
    char tmpl[] = "/dev/shm/nk_save_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_ = tmpl;
    setenv("NETKAFE_DATA_DIR", dir_.c_str(), 1);
  }

  void TearDown() override {
    Log::SetConsoleLevel(LogLevel::Warning);
    unsetenv("NETKAFE_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string dir_;
};

}  // namespace nk::test
