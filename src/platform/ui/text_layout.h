// A simple text metric, so code and tests can tell whether a text fits its rectangle without a
// font: every character (UTF-8 code point) advances ADVANCE_EM of the font size (BOLD_EM for
// bold), a line is LINE_EM of the font size times the line spacing. It errs a little on the
// wide side of common sans-serif fonts, so a text that fits here fits when drawn.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui_types.h"

namespace nk {

struct TextSettings {
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

struct TextLayout {
  float fontSize = 0;              // the size used (best fit picks it)
  std::vector<std::string> lines;  // after wrapping; lines cut by truncation are left out
  Vector2 size{0, 0};              // of the shown lines
  bool fits = true;                // every character shows, inside the rectangle
};

namespace TextMetrics {
constexpr float ADVANCE_EM = 0.55f;
constexpr float BOLD_EM = 0.6f;
constexpr float LINE_EM = 1.2f;

int CodePoints(std::string_view s);
float LineWidth(std::string_view line, float fontSize, FontStyle style = FontStyle::Normal);
float LineHeight(float fontSize, float lineSpacing = 1);
// Lines of `text` broken at newlines and, when maxWidth >= 0, wrapped at spaces to that width
// (a word wider than the line is broken between characters).
std::vector<std::string> Wrap(std::string_view text, float fontSize, FontStyle style, float maxWidth);
// The text laid out in a rectangle of `box` units.
TextLayout Layout(std::string_view text, const TextSettings& s, Vector2 box);
}  // namespace TextMetrics

}  // namespace nk
