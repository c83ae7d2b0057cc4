// A front-end option's row on the settings panel.
#include "ui/option_row.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "ui/language_text.h"
#include "ui/player_options.h"

namespace nk {

void OptionRow::Reflect(TypeBuilder<OptionRow>& t) {
  t.Field("option", &OptionRow::option);
  t.Field("valueText", &OptionRow::valueText);
  t.Default("controls", &OptionRow::controls);
  t.Method("Increase", &OptionRow::Increase);
  t.Method("Decrease", &OptionRow::Decrease);
  t.Method("Toggle", &OptionRow::Toggle);
}

void OptionRow::Step(int steps) {
  PlayerOptions* o = PlayerOptions::Of(*gameObject()->world());
  if (!o || !o->Has(option)) return;
  o->Change(option, steps);
  Refresh();
}

void OptionRow::Refresh() {
  PlayerOptions* o = PlayerOptions::Of(*gameObject()->world());
  bool has = o && o->Has(option);
  for (Ref<Selectable>& c : controls)
    if (c && c->interactable != has) c->SetInteractable(has);
  LanguageText* text = valueText.Get();
  if (!text) return;
  std::vector<std::string> shown = has ? o->Value(option) : std::vector<std::string>{"-"};
  if (shown.empty()) shown = {"-"};
  if (shown == text->stringText) return;
  text->stringText = std::move(shown);
  text->UpdateCurrentLanguage();
}

NK_REGISTER_COMPONENT(OptionRow)

}  // namespace nk
