// BindingText: fills the LanguageText on its object from two templates (English first) that name
// controls as {Action} or {pad:Action}, and keeps them current as the bindings change, a pad
// comes and goes, or the language switches.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class LanguageText;

class BindingText : public Component {
  NK_COMPONENT(BindingText)
 public:
  static void Reflect(TypeBuilder<BindingText>& t);

  std::vector<std::string> templates = std::vector<std::string>(2);
  // {Action} names the pad's button while a pad is connected.
  bool padWhenConnected = true;

  // Fills the text now (it does so each frame anyway).
  void Refresh();

  void OnEnable() override;
  void Update() override;
};

}  // namespace nk
