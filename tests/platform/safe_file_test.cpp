// Whole-file reads of what should be a regular file: anything else is refused at once, named by
// its kind, and never waited on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/app/safe_file.h"
#include "support/test_world.h"

namespace nk {
namespace {

namespace fs = std::filesystem;

// Puts one kind of thing after another at the same path and checks the result, text and error that
// app::ReadRegularFile gives for it. Each row clears the path, builds its thing, then reads it on
// another thread, so a read that blocks is reported after five seconds instead of hanging the run.
TEST(SafeFileTest, OnlyARegularFileIsReadAndNothingElseIsWaitedOn) {
  test::TempDataDir dir;
  const fs::path p = dir.path() / "thing";
  struct Case {
    const char* what;
    std::function<void()> make;
    app::FileRead expected;
    const char* says;  // in the error
    std::string holds;
  };
  const Case cases[] = {
      {"a file", [&] { std::ofstream(p) << "hello\n"; }, app::FileRead::Ok, "", "hello\n"},
      {"an empty file", [&] { std::ofstream{p}; }, app::FileRead::Ok, "", ""},
      {"a link to a file", [&] {
         std::ofstream(dir.path() / "target") << "via";
         fs::create_symlink(dir.path() / "target", p);
       }, app::FileRead::Ok, "", "via"},
      {"nothing", [] {}, app::FileRead::Missing, "no file", ""},
      {"a dangling link", [&] { fs::create_symlink(dir.path() / "gone", p); }, app::FileRead::Missing, "no file", ""},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, app::FileRead::NotRegular, "is a FIFO, not a regular file", ""},
      {"a folder", [&] { fs::create_directory(p); }, app::FileRead::NotRegular, "is a folder", ""},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", p); }, app::FileRead::NotRegular, "is a character device", ""},
      {"too large", [&] { std::ofstream(p) << std::string(100, 'x'); }, app::FileRead::TooLarge, "is 100 bytes, more than the 99", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(p);
    // remove_all deletes a link itself and not what it points to, so the target needs its own
    // removal.
    fs::remove_all(dir.path() / "target");
    c.make();
    // The explicit async policy matters: a deferred task would never become ready in wait_for.
    auto reading = std::async(std::launch::async, [&] {
      // The text starts non-empty so that a refusal which leaves it untouched is noticed.
      std::string text = "stale", error;
      // With a limit of 99, the row of 100 bytes is one byte too large.
      const app::FileRead r = app::ReadRegularFile(p, text, 99, error);
      return std::tuple{r, text, error};
    });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits";
      // Opening the write end releases a reader stuck opening the FIFO, and closing it gives that
      // reader end of file. O_NONBLOCK keeps this open from blocking in turn when there is no
      // reader.
      const int unblock = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
      if (unblock >= 0) ::close(unblock);
      // The task holds p by reference and reads that path, so it must finish before the next row
      // replaces what is there.
      reading.wait();
      continue;
    }
    const auto [result, text, error] = reading.get();
    EXPECT_EQ(result, c.expected) << error;
    EXPECT_EQ(text, c.holds) << "nothing of a refused file is kept";
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (result != app::FileRead::Ok) {
      EXPECT_NE(error.find(p.string()), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace nk
