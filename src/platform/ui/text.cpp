// Text layout in its rectangle, preferred sizes and the search for texts that overflow.
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace nk {

TextSettings Text::settings() const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize);
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  return s;
}

TextLayout Text::Layout() const {
  const RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2(0, 0);
  return TextMetrics::Layout(text, settings(), box);
}

float Text::preferredWidth() const {
  float widest = 0;
  for (const auto& l : TextMetrics::Wrap(text, static_cast<float>(fontSize), fontStyle, -1))
    widest = std::max(widest, TextMetrics::LineWidth(l, static_cast<float>(fontSize), fontStyle));
  return widest;
}

float Text::preferredHeight() const {
  if (text.empty()) return 0;
  const RectTransform* rt = rectTransform();
  float width = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
  auto lines = TextMetrics::Wrap(text, static_cast<float>(fontSize), fontStyle, width);
  return lines.size() * TextMetrics::LineHeight(static_cast<float>(fontSize), lineSpacing);
}

std::vector<Text*> Text::FindNotFitting(World& world, bool includeInactive) {
  Canvas::ForceUpdateCanvases();
  std::vector<Text*> out;
  for (Text* t : world.FindObjectsOfType<Text>(includeInactive)) {
    if (!t->rectTransform() || !t->rectTransform()->canvas()) continue;
    if (!t->Fits()) out.push_back(t);
  }
  return out;
}

NK_REGISTER_COMPONENT(Text)

}  // namespace nk
