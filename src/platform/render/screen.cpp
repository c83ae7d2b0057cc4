// Screen size kept in the current world.
#include "platform/render/screen.h"

#include <algorithm>

#include "platform/core/world.h"

namespace nk {

namespace {
struct ScreenState {
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
};

ScreenState* State() {
  World* w = World::CurrentOrNull();
  return w ? &w->Slot<ScreenState>() : nullptr;
}
}  // namespace

int Screen::width() {
  ScreenState* s = State();
  return s ? s->width : DEFAULT_WIDTH;
}

int Screen::height() {
  ScreenState* s = State();
  return s ? s->height : DEFAULT_HEIGHT;
}

void Screen::SetResolution(int w, int h) {
  if (ScreenState* s = State()) {
    s->width = std::max(1, w);
    s->height = std::max(1, h);
  }
}

}  // namespace nk
