// What the desktop app draws, as plain data: per canvas, back to front, every visible image
// and text with its rectangle, final colour (tints and canvas groups applied), sprite or
// laid-out lines. Overlay canvases are in screen pixels from the bottom-left (flip y for a
// top-left renderer); world-space canvases are in canvas units, placed by canvasToWorld.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas;
class GameObject;
class World;

// Focus: the frame around the control that pad or keyboard navigation selected, drawn over its
// canvas; its rectangle is the control's, and it is in the list only while the event system
// shows the focus.
enum class UIDrawKind { Image, Text, Focus };

struct UIDrawItem {
  UIDrawKind kind = UIDrawKind::Image;
  GameObject* object = nullptr;  // valid until the end of the frame
  uint64_t objectId = 0;
  Rect rect;                     // bounding rectangle
  Vector2 corners[4];            // lower-left, upper-left, upper-right, lower-right
  bool axisAligned = true;       // false when rotated: draw the corners
  Rect clip;                     // same units; only when clipped
  bool clipped = false;
  Color color;
  // Images.
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Texts: the lines as the metric wrapped them, in the same units as the rectangle.
  std::string text;
  std::vector<std::string> lines;
  std::string font;
  float fontSize = 0;
  float lineHeight = 0;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct UICanvasDraw {
  Canvas* canvas = nullptr;
  bool overlay = true;
  int sortingOrder = 0;
  float pixelScale = 1;
  Matrix4 canvasToWorld{1.0f};  // world-space canvases: canvas units to world
  std::vector<UIDrawItem> items;
};

// Lays the canvases out, then lists what shows.
std::vector<UICanvasDraw> BuildUIDrawList(World& world);
// The same into `out`, reusing its storage (the desktop app draws every frame).
void BuildUIDrawList(World& world, std::vector<UICanvasDraw>& out);
// One line per drawn item ("Text Menu/Title [x,y wxh] "Hello""), for logs and the console.
std::string DescribeUI(World& world);

}  // namespace nk
