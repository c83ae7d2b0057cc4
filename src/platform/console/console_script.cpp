// Script pacing: commands run at the start of a frame until a wait or the end of the stream.
#include "platform/console/console_script.h"

#include <string>

#include "platform/app/app_services.h"

namespace nk {

ConsoleScript::ConsoleScript(Console& console, std::istream& in) : console_(console), in_(in) {}

void ConsoleScript::OnInputPhase() {
  if (finished_) return;
  if (console_.waitFrames > 0 && --console_.waitFrames > 0) return;
  std::string line;
  while (console_.waitFrames == 0 && !app::QuitRequested()) {
    if (!std::getline(in_, line)) {
      finished_ = true;
      if (quitAtEnd) app::Quit();
      return;
    }
    console_.Execute(line);
  }
}

}  // namespace nk
