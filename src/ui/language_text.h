// LanguageText: a UI text with one string per language that shows the current language's
// and follows every language switch while it is active.
#pragma once
#include <string>
#include <vector>

#include "persistence/language.h"
#include "platform/core/event.h"
#include "platform/ui/text.h"

namespace nk {

class LanguageText : public Text {
  NK_COMPONENT(LanguageText)
 public:
  // Index = Language value; one empty slot per language until data or code fills it.
  std::vector<std::string> stringText = std::vector<std::string>(2);

  // Shows the text for `lang` (the first when there is none for it); an empty list keeps
  // whatever is shown.
  void ChangeLanguage(Language lang);
  // Shows the text for the save record's current language. Call it after replacing stringText
  // of a text that is shown.
  void UpdateCurrentLanguage();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<LanguageText>& t);

 private:
  Subscription languageChanged_;
};

}  // namespace nk
