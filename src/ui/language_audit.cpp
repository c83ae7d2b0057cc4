// Finding texts on the screen that are not in the chosen language.
#include "ui/language_audit.h"

#include <cctype>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_draw_list.h"
#include "ui/language_text.h"

namespace nk::LanguageAudit {

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The lower-case words of a text.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char ch : text + " ") {
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c >= 0x80) {
      w += static_cast<char>(std::tolower(c));
    } else if (!w.empty()) {
      out.push_back(w);
      w.clear();
    }
  }
  return out;
}

// Whether an item covers the whole screen with an opaque colour (a full-screen panel), so that
// what was drawn before it cannot be seen.
bool CoversTheScreen(const UICanvasDraw& cd, const UIDrawItem& it, Vector2 screen) {
  return cd.overlay && it.kind == UIDrawKind::Image && it.color.a >= 0.99f && it.rect.x <= 0.5f && it.rect.y <= 0.5f &&
         it.rect.xMax() >= screen.x - 0.5f && it.rect.yMax() >= screen.y - 0.5f;
}
}  // namespace

Report Check(World& world, Language chosen) {
  auto index = static_cast<size_t>(chosen);
  // The entries of every two-language text: the chosen language's, and the others' that the
  // chosen one says differently (a word both languages share is no mistake).
  std::unordered_set<std::string> own, foreign, ownWords;
  // Foreign entries spelt within their own-language counterpart ("Monitor" in "Monitors").
  std::unordered_set<std::string> sharedSpelling;
  for (LanguageText* lt : world.FindObjectsOfType<LanguageText>(true)) {
    const std::vector<std::string>& entries = lt->stringText;
    if (index >= entries.size()) continue;
    own.insert(entries[index]);
    for (const std::string& w : Words(entries[index])) ownWords.insert(w);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i == index || entries[i].empty() || entries[i] == entries[index]) continue;
      foreign.insert(entries[i]);
      if (Lower(entries[index]).find(Lower(entries[i])) != std::string::npos) sharedSpelling.insert(entries[i]);
    }
  }
  std::vector<UICanvasDraw> canvases = BuildUIDrawList(world);
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Only what the player can see: nothing beneath the last full-screen panel.
  size_t firstCanvas = 0, firstItem = 0;
  for (size_t c = 0; c < canvases.size(); ++c)
    for (size_t i = 0; i < canvases[c].items.size(); ++i)
      if (CoversTheScreen(canvases[c], canvases[c].items[i], screen)) firstCanvas = c, firstItem = i;
  Report r;
  for (size_t c = firstCanvas; c < canvases.size(); ++c)
    for (size_t i = c == firstCanvas ? firstItem : 0; i < canvases[c].items.size(); ++i) {
      const UIDrawItem& it = canvases[c].items[i];
      if (it.kind != UIDrawKind::Text) continue;
      ++r.texts;
      bool wrong = false;
      if (auto* lt = it.object->GetComponent<LanguageText>();
          lt && index < lt->stringText.size() && !lt->stringText[index].empty())
        wrong = it.text != lt->stringText[index];
      else if (foreign.count(it.text) > 0 && own.count(it.text) == 0 && sharedSpelling.count(it.text) == 0) {
        // A plain text that reads as another language's entry, unless the chosen language uses
        // its words as well ("Monitor" is English too).
        wrong = false;
        for (const std::string& w : Words(it.text)) wrong = wrong || ownWords.count(w) == 0;
      }
      if (wrong) r.wrong.push_back(it.object->Path() + " \"" + it.text + "\"");
    }
  return r;
}

}  // namespace nk::LanguageAudit
