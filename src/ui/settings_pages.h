// SettingsPages: the settings panel's pages behind a row of tabs (the game's own settings, the
// window's, the keys), one shown at a time; the window's tab shows only where the front end has
// options of its own.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class GameObject;
class Image;
class Selectable;

class SettingsPages : public Component {
  NK_COMPONENT(SettingsPages)
 public:
  std::vector<Ref<GameObject>> pages;
  // One per page; the current one is drawn in currentTabColor.
  std::vector<Ref<Image>> tabs;
  Color tabColor{0.17f, 0.2f, 0.27f, 1};
  Color currentTabColor{0.24f, 0.5f, 0.85f, 1};
  // Shown only when the front end has options of its own (PlayerOptions).
  std::vector<Ref<GameObject>> windowOnly;
  // Optional, one per page: where the pad goes down from the tabs while that page shows.
  std::vector<Ref<Selectable>> firstControls;

  void ShowPage(int index);
  int current() const { return current_; }

  void OnEnable() override;
  static void Reflect(TypeBuilder<SettingsPages>& t);

 private:
  int current_ = 0;
};

}  // namespace nk
