// Script pacing: commands run at the start of a frame until a wait or the end of the stream.
#include "platform/console/console_script.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/app/app_services.h"

namespace nk {

ConsoleScript::ConsoleScript(Console& console, std::istream& in) : console_(console), in_(&in) {}

ConsoleScript::ConsoleScript(Console& console, int fd, int wakeFd) : console_(console), fd_(fd), wakeFd_(wakeFd) {}

ConsoleScript::Got ConsoleScript::NextLine(std::string& line) {
  if (in_) return std::getline(*in_, line) ? Got::Line : Got::End;
  return ReadFd(line);
}

ConsoleScript::Got ConsoleScript::ReadFd(std::string& line) {
  for (;;) {
    if (const size_t nl = pending_.find('\n'); nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return Got::Line;
    }
    if (fdEnded_) {
      if (pending_.empty()) return Got::End;
      line.swap(pending_);  // a last line without its newline
      pending_.clear();
      return Got::Line;
    }
    // Both at once: a line to read, or the wake-up. A signal that came before the wait has
    // already written its byte, so it cannot be missed.
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int n = ::poll(fds, wakeFd_ >= 0 ? 2 : 1, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      fdEnded_ = true;
      continue;
    }
    if (wakeFd_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) return Got::Woken;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      char buf[4096];
      const ssize_t got = ::read(fd_, buf, sizeof buf);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) fdEnded_ = true;
      else pending_.append(buf, static_cast<size_t>(got));
    }
  }
}

void ConsoleScript::OnInputPhase() {
  if (finished_ || interrupted_) return;
  if (console_.waitFrames > 0 && --console_.waitFrames > 0) return;
  std::string line;
  while (console_.waitFrames == 0 && !app::QuitRequested()) {
    switch (NextLine(line)) {
      case Got::Line: console_.Execute(line); break;
      case Got::End:
        finished_ = true;
        if (quitAtEnd) app::Quit();
        return;
      case Got::Woken: interrupted_ = true; return;
    }
  }
}

}  // namespace nk
