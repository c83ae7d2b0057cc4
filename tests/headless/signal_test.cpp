// The headless game as a player runs it: console lines on standard input, kept open. Ctrl+C or
// SIGTERM while it waits for the next line must save and leave at once, not after one more line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "support/test_world.h"

extern char** environ;

namespace nk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game with its standard input and output on pipes of this test.
class Game {
 public:
  explicit Game(const fs::path& dir) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    const std::string err = (dir / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = NK_HEADLESS_BINARY;
    char* argv[] = {program, nullptr};
    if (posix_spawn(&pid_, program, &files, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~Game() {
    CloseInput();
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }
  // The next line the game prints, or "" when none comes in time.
  std::string Line(std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
      if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return "";
      pollfd p{output_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[512];
      const ssize_t n = ::read(output_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Whether the game left within the time; its exit status then.
  bool Exited(std::chrono::milliseconds limit, int& status) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return exited_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
  bool exited_ = false;
};

TEST(HeadlessSignalTest, ASignalWhileTheGameWaitsForALineSavesAndLeavesAtOnce) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(::strsignal(sig));
    test::TempDataDir dir;
    Game game(dir.path());
    ASSERT_TRUE(game.started());
    // The clock's time is written only when the game saves everything, as it does on leaving.
    // (Set once the café has started: its first frame sets the clock to the saved time.)
    game.Send("wait 0.1");
    game.Send("time 13.5");
    ASSERT_EQ(game.Line(std::chrono::seconds(120)), "time 13:30 day");
    // Now it waits for the next line; standard input stays open.
    ASSERT_EQ(::kill(game.pid(), sig), 0);
    int status = 0;
    if (!game.Exited(std::chrono::seconds(10), status)) {
      ADD_FAILURE() << "the game still waits for a line 10 s after the signal";
      game.CloseInput();  // the end of input lets it leave
      ASSERT_TRUE(game.Exited(std::chrono::seconds(60), status));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(dir.path() / "saves" / "Zorvalek.savSn", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto saved = SaveCodec::Decode(bytes, error);
    ASSERT_NE(saved, nullptr) << error;
    EXPECT_GE(saved->CurrentTime, 13.5f);
    EXPECT_LT(saved->CurrentTime, 13.6f) << "the game ran on after the signal";
  }
}

}  // namespace
}  // namespace nk
