// The keys page's status line and reset.
#include "ui/key_bindings_page.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "ui/key_bind_row.h"
#include "ui/language_text.h"
#include "ui/player_options.h"

namespace nk {

void KeyBindingsPage::Reflect(TypeBuilder<KeyBindingsPage>& t) {
  t.Field("statusText", &KeyBindingsPage::statusText);
  t.Method("ResetDefaults", &KeyBindingsPage::ResetDefaults);
}

void KeyBindingsPage::ResetDefaults() {
  World& w = *gameObject()->world();
  if (KeyBindRow* r = KeyBindRow::Listening(w)) r->CancelListening();
  w.Service<InputSystem>().bindings() = InputBindings::Defaults();
  if (PlayerOptions* o = PlayerOptions::Of(w)) o->BindingsChanged();
}

void KeyBindingsPage::Update() {
  LanguageText* text = statusText.Get();
  if (!text) return;
  World& w = *gameObject()->world();
  std::vector<std::string> shown;
  if (KeyBindRow* r = KeyBindRow::Listening(w)) {
    shown = {"Press the new key for " + KeyBindRow::DisplayName(w, r->action, Language::English) + " (Esc or a pad button: cancel)",
             "Tekan tombol baru untuk " + KeyBindRow::DisplayName(w, r->action, Language::Indonesia) + " (Esc atau tombol pad: batal)"};
  } else {
    shown = {"Choose an action, then press its new key", "Pilih aksi, lalu tekan tombol barunya"};
  }
  if (shown == text->stringText) return;
  text->stringText = std::move(shown);
  text->UpdateCurrentLanguage();
}

NK_REGISTER_COMPONENT(KeyBindingsPage)

}  // namespace nk
