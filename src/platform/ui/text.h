// Text: a UI label with font size, colour, alignment, wrapping and best fit, measured with the
// UI's simple metric (text_layout.h) so code and tests can check that it fits its rectangle.
// A derived text (a language-aware label) lists the fields with ReflectText in its own table.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace nk {

class World;

class Text : public Graphic {
  NK_COMPONENT(Text)
 public:
  static void Reflect(TypeBuilder<Text>& t) { ReflectText(t); }
  template <class T>
  static void ReflectText(TypeBuilder<T>& t) {
    t.Default("text", &Text::text);
    t.Default("font", &Text::font);
    t.Default("fontSize", &Text::fontSize);
    t.Default("fontStyle", &Text::fontStyle);
    t.Default("alignment", &Text::alignment);
    t.Default("lineSpacing", &Text::lineSpacing);
    t.Default("horizontalOverflow", &Text::horizontalOverflow);
    t.Default("verticalOverflow", &Text::verticalOverflow);
    t.Default("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Default("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Default("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.Method("SetText", &Text::SetText);
    ReflectGraphic(t);
  }

  Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

  std::string text;
  std::string font;  // font id; empty is the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void SetText(std::string value) { text = std::move(value); }

  TextSettings settings() const;
  // Laid out in its own rectangle (canvas units).
  TextLayout Layout() const;
  bool Fits() const { return Layout().fits; }
  // Width of the longest line unwrapped, and height wrapped to the current width.
  float preferredWidth() const;
  float preferredHeight() const;

  // Texts under active canvases that do not fit their rectangles (for layout checks in each
  // language); inactive ones too when asked.
  static std::vector<Text*> FindNotFitting(World& world, bool includeInactive = false);
};

}  // namespace nk
