// ITalkPrompt: an interaction point that says, in both languages, what using it does; the
// prompt above the hands shows it while the player stands in the point's zone.
#pragma once
#include <string>
#include <vector>

namespace nk {

class ITalkPrompt {
 public:
  virtual ~ITalkPrompt() = default;
  // English, then Indonesian; "{Interact}" stands for the interact control. Empty: no prompt.
  virtual std::vector<std::string> TalkPrompt() const = 0;
};

}  // namespace nk
