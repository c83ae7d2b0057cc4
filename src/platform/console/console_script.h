// Feeds console commands from a text stream into a world, one batch per frame at the input
// phase; `wait` holds the rest back for its frames. The end of the stream asks to quit.
#pragma once
#include <istream>
#include <memory>

#include "platform/console/console.h"

namespace nk {

class ConsoleScript {
 public:
  ConsoleScript(Console& console, std::istream& in);
  // Runs in the world's input phase.
  void OnInputPhase();
  bool finished() const { return finished_; }
  // Leave the game when the stream ends (the default for --exec and standard input).
  bool quitAtEnd = true;

 private:
  Console& console_;
  std::istream& in_;
  bool finished_ = false;
};

}  // namespace nk
