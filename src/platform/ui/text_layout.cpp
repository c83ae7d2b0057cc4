// Text measurement: code points, wrapping, truncation and best fit with the UI's simple metric.
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace nk::TextMetrics {

namespace {
constexpr float SLACK = 1e-3f;  // rounding room when comparing widths and heights

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

float Advance(float fontSize, FontStyle style) {
  bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  return fontSize * (bold ? BOLD_EM : ADVANCE_EM);
}

// Breaks one word that is wider than the line into pieces that fit (at least one character each).
void BreakWord(std::string_view word, float advance, float maxWidth, std::vector<std::string>& out) {
  int perLine = std::max(1, static_cast<int>(std::floor((maxWidth + SLACK) / advance)));
  std::string piece;
  int count = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(word[i]))) {
      if (count == perLine) {
        out.push_back(std::move(piece));
        piece.clear();
        count = 0;
      }
      ++count;
    }
    piece += word[i];
  }
  if (!piece.empty()) out.push_back(std::move(piece));
}

void WrapParagraph(std::string_view para, float advance, float maxWidth, std::vector<std::string>& out) {
  std::string line;
  int lineChars = 0;
  size_t start = 0;
  bool first = true;
  while (start <= para.size()) {
    size_t end = para.find(' ', start);
    if (end == std::string_view::npos) end = para.size();
    std::string_view word = para.substr(start, end - start);
    int wordChars = CodePoints(word);
    int joined = lineChars + (first ? 0 : 1) + wordChars;
    if (first || joined * advance <= maxWidth + SLACK) {
      if (!first) line += ' ';
      line += word;
      lineChars = joined;
      first = false;
    } else {
      out.push_back(std::move(line));
      line = std::string(word);
      lineChars = wordChars;
    }
    if (lineChars * advance > maxWidth + SLACK) {
      // A lone word too long for any line: break it, keep its tail as the current line.
      std::vector<std::string> pieces;
      BreakWord(line, advance, maxWidth, pieces);
      for (size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(std::move(pieces[i]));
      line = pieces.empty() ? std::string() : std::move(pieces.back());
      lineChars = CodePoints(line);
    }
    start = end + 1;
  }
  out.push_back(std::move(line));
}
}  // namespace

int CodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

float LineWidth(std::string_view line, float fontSize, FontStyle style) {
  return CodePoints(line) * Advance(fontSize, style);
}

float LineHeight(float fontSize, float lineSpacing) { return fontSize * LINE_EM * lineSpacing; }

std::vector<std::string> Wrap(std::string_view text, float fontSize, FontStyle style, float maxWidth) {
  std::vector<std::string> out;
  float advance = Advance(fontSize, style);
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth < 0 || advance <= 0) out.emplace_back(para);
    else WrapParagraph(para, advance, maxWidth, out);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

namespace {
TextLayout LayoutAt(std::string_view text, const TextSettings& s, Vector2 box, float fontSize) {
  TextLayout out;
  out.fontSize = fontSize;
  if (text.empty()) return out;
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  auto lines = Wrap(text, fontSize, s.fontStyle, wrap ? std::max(0.0f, box.x) : -1.0f);
  float lh = LineHeight(fontSize, s.lineSpacing);
  float widest = 0;
  for (const auto& l : lines) widest = std::max(widest, LineWidth(l, fontSize, s.fontStyle));
  size_t shown = lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    // Only whole lines that fit are shown.
    shown = lh > 0 ? std::min(lines.size(), static_cast<size_t>(std::floor((box.y + SLACK) / lh))) : lines.size();
  }
  bool widthOk = widest <= box.x + SLACK;
  bool heightOk = lines.size() * lh <= box.y + SLACK;
  out.fits = widthOk && heightOk;
  lines.resize(shown);
  out.lines = std::move(lines);
  widest = 0;
  for (const auto& l : out.lines) widest = std::max(widest, LineWidth(l, fontSize, s.fontStyle));
  out.size = {widest, out.lines.size() * lh};
  return out;
}
}  // namespace

TextLayout Layout(std::string_view text, const TextSettings& s, Vector2 box) {
  if (!s.bestFit) return LayoutAt(text, s, box, s.fontSize);
  int hi = std::max(1, s.maxSize), lo = std::clamp(s.minSize, 1, hi);
  // The largest size that fits; the smallest allowed when none does.
  for (int size = hi; size > lo; --size) {
    TextLayout l = LayoutAt(text, s, box, static_cast<float>(size));
    if (l.fits) return l;
  }
  return LayoutAt(text, s, box, static_cast<float>(lo));
}

}  // namespace nk::TextMetrics
