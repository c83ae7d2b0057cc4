// Language texts: the entry for a language, and following the save manager's switch while
// active.
#include "ui/language_text.h"

#include "persistence/save_load_data_manager.h"

namespace nk {

void LanguageText::Reflect(TypeBuilder<LanguageText>& t) {
  Text::ReflectText(t);
  t.Default("stringText", &LanguageText::stringText);
  t.Method("ChangeLanguage", &LanguageText::ChangeLanguage);
  t.Method("UpdateCurrentLanguage", &LanguageText::UpdateCurrentLanguage);
}

void LanguageText::ChangeLanguage(Language lang) {
  if (stringText.empty()) return;
  auto index = static_cast<int>(lang);
  if (index <= 0 || index >= static_cast<int>(stringText.size())) index = 0;
  text = stringText[static_cast<size_t>(index)];
}

void LanguageText::UpdateCurrentLanguage() {
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) ChangeLanguage(save->GetLanguage());
}

void LanguageText::OnEnable() {
  Text::OnEnable();
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  if (!save) return;
  ChangeLanguage(save->GetLanguage());
  languageChanged_ = Subscription(save->onLanguagedChanged.listeners(), [this](Language lang) { ChangeLanguage(lang); });
}

void LanguageText::OnDisable() {
  languageChanged_.Reset();
  Text::OnDisable();
}

NK_REGISTER_COMPONENT(LanguageText)

}  // namespace nk
