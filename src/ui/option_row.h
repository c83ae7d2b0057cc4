// OptionRow: one of the front end's own options (PlayerOptions) on the settings panel: its
// value, and buttons that step it down and up or flip it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class LanguageText;
class Selectable;

class OptionRow : public Component {
  NK_COMPONENT(OptionRow)
 public:
  std::string option;            // the option's key ("uiScale", "vsync", ...)
  Ref<LanguageText> valueText;
  // Made unusable where the front end has no such option.
  std::vector<Ref<Selectable>> controls;

  void Increase() { Step(1); }
  void Decrease() { Step(-1); }
  void Toggle() { Step(1); }
  // The shown value, again from the options.
  void Refresh();

  void OnEnable() override { Refresh(); }
  // Another way of changing it (the console, a hot key) shows too.
  void Update() override { Refresh(); }
  static void Reflect(TypeBuilder<OptionRow>& t);

 private:
  void Step(int steps);
};

}  // namespace nk
