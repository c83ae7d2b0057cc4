// Feeds console commands from a text stream into a world, one batch per frame at the input
// phase; `wait` holds the rest back for its frames. The end of the stream asks to quit.
#pragma once
#include <istream>
#include <memory>
#include <string>

#include "platform/console/console.h"

namespace nk {

class ConsoleScript {
 public:
  ConsoleScript(Console& console, std::istream& in);
  // Lines from a file descriptor (standard input, a file, a FIFO). While it waits for a line it
  // also watches `wakeFd` (-1: none): once that becomes readable (a signal handler wrote to it)
  // the wait ends at once, the script takes no more lines, and interrupted() says so.
  ConsoleScript(Console& console, int fd, int wakeFd);
  // Runs in the world's input phase.
  void OnInputPhase();
  bool finished() const { return finished_; }
  bool interrupted() const { return interrupted_; }
  // Leave the game when the stream ends (the default for --exec and standard input).
  bool quitAtEnd = true;

 private:
  enum class Got { Line, End, Woken };
  Got NextLine(std::string& line);
  Got ReadFd(std::string& line);

  Console& console_;
  std::istream* in_ = nullptr;
  int fd_ = -1;
  int wakeFd_ = -1;
  std::string pending_;  // bytes read from fd_ after the last whole line
  bool fdEnded_ = false;
  bool finished_ = false;
  bool interrupted_ = false;
};

}  // namespace nk
