// Control names in a language text, refreshed when what they depend on changes.
#include "ui/binding_text.h"

#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "ui/binding_prompt.h"
#include "ui/language_text.h"

namespace nk {

void BindingText::Reflect(TypeBuilder<BindingText>& t) {
  t.Field("templates", &BindingText::templates);
  t.Default("padWhenConnected", &BindingText::padWhenConnected);
  t.Method("Refresh", &BindingText::Refresh);
}

void BindingText::Refresh() {
  auto* text = GetComponent<LanguageText>();
  if (!text) return;
  const InputSystem& in = gameObject()->world()->Service<InputSystem>();
  bool pad = padWhenConnected && in.gamepadConnected();
  std::vector<std::string> filled;
  for (size_t i = 0; i < templates.size(); ++i)
    filled.push_back(BindingPrompt::Format(in, templates[i], pad, static_cast<Language>(i)));
  if (filled == text->stringText) return;
  text->stringText = std::move(filled);
  text->UpdateCurrentLanguage();
}

void BindingText::OnEnable() { Refresh(); }
void BindingText::Update() { Refresh(); }

NK_REGISTER_COMPONENT(BindingText)

}  // namespace nk
