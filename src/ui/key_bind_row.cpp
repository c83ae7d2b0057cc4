// Rebinding one action's key from the settings panel.
#include "ui/key_bind_row.h"

#include <algorithm>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "ui/binding_prompt.h"
#include "ui/language_text.h"
#include "ui/player_options.h"

namespace nk {

namespace {

struct ListeningRowSlot {
  Ref<KeyBindRow> row;
};

// Both languages' texts of a label, English first.
std::vector<std::string> InBothLanguages(const std::function<std::string(Language)>& text) {
  return {text(Language::English), text(Language::Indonesia)};
}

void ShowTexts(LanguageText* t, std::vector<std::string> texts) {
  if (!t || t->stringText == texts) return;
  t->stringText = std::move(texts);
  t->UpdateCurrentLanguage();
}

}  // namespace

void KeyBindRow::Reflect(TypeBuilder<KeyBindRow>& t) {
  t.Field("action", &KeyBindRow::action);
  t.Field("label", &KeyBindRow::label);
  t.Field("keyText", &KeyBindRow::keyText);
  t.Field("clashText", &KeyBindRow::clashText);
  t.Default("sharesWith", &KeyBindRow::sharesWith);
  t.Method("StartListening", &KeyBindRow::StartListening);
  t.Method("CancelListening", &KeyBindRow::CancelListening);
}

KeyBindRow* KeyBindRow::Listening(World& world) { return world.Slot<ListeningRowSlot>().row.Get(); }

bool KeyBindRow::IsListening() const { return Listening(*gameObject()->world()) == this; }

void KeyBindRow::StartListening() {
  World& w = *gameObject()->world();
  KeyBindRow* before = Listening(w);
  w.Slot<ListeningRowSlot>().row = this;
  if (before && before != this) before->Refresh();
  Refresh();
}

void KeyBindRow::CancelListening() {
  if (!IsListening()) return;
  gameObject()->world()->Slot<ListeningRowSlot>().row = nullptr;
  Refresh();
}

void KeyBindRow::OnDisable() { CancelListening(); }

void KeyBindRow::CaptureKey(Key key) {
  if (!IsListening()) return;
  World& w = *gameObject()->world();
  w.Slot<ListeningRowSlot>().row = nullptr;
  if (key != Key::Escape && key != Key::None) {
    w.Service<InputSystem>().bindings().Rebind(action, key);
    if (PlayerOptions* o = PlayerOptions::Of(w)) o->BindingsChanged();
  }
  // Every row: a clash shows on both of the rows it concerns.
  for (KeyBindRow* r : w.FindObjectsOfType<KeyBindRow>()) r->Refresh();
}

std::string KeyBindRow::DisplayName(World& world, const std::string& name, Language lang) {
  for (KeyBindRow* r : world.FindObjectsOfType<KeyBindRow>(true)) {
    if (r->action != name || !r->label) continue;
    const std::vector<std::string>& s = r->label->stringText;
    size_t i = static_cast<size_t>(lang);
    if (i < s.size() && !s[i].empty()) return s[i];
    if (!s.empty() && !s[0].empty()) return s[0];
  }
  return name;
}

std::vector<std::string> KeyBindRow::Clashes(Language lang) const {
  World& w = *gameObject()->world();
  const InputBindings& b = w.Service<InputSystem>().bindings();
  const ActionBinding* mine = b.Find(action);
  std::vector<std::string> out;
  if (!mine) return out;
  for (const ActionBinding& other : b.actions()) {
    if (other.action == action ||
        std::find(sharesWith.begin(), sharesWith.end(), other.action) != sharesWith.end())
      continue;
    bool shared = std::any_of(mine->keys.begin(), mine->keys.end(), [&](Key k) {
      return std::find(other.keys.begin(), other.keys.end(), k) != other.keys.end();
    });
    if (shared) out.push_back(DisplayName(w, other.action, lang));
  }
  return out;
}

void KeyBindRow::Refresh() {
  World& w = *gameObject()->world();
  const InputSystem& in = w.Service<InputSystem>();
  const ActionBinding* b = in.bindings().Find(action);
  if (IsListening()) {
    ShowTexts(keyText.Get(), {"Press a key", "Tekan tombol"});
  } else {
    ShowTexts(keyText.Get(), InBothLanguages([&](Language lang) {
                std::string keys;
                for (Key k : b ? b->keys : std::vector<Key>{}) {
                  if (!keys.empty()) keys += " / ";
                  keys += BindingPrompt::KeyDisplayName(in, k, lang);
                }
                return keys.empty() ? std::string("-") : keys;
              }));
  }
  ShowTexts(clashText.Get(), InBothLanguages([&](Language lang) {
              std::vector<std::string> c = Clashes(lang);
              if (c.empty()) return std::string();
              std::string text = lang == Language::Indonesia ? "juga: " : "also: ";
              for (size_t i = 0; i < c.size(); ++i) text += (i ? ", " : "") + c[i];
              return text;
            }));
}

NK_REGISTER_COMPONENT(KeyBindRow)

}  // namespace nk
