// One page of the settings panel at a time.
#include "ui/settings_pages.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "ui/player_options.h"

namespace nk {

// Keeps one settings page visible and makes the tabs match it. OnEnable sets the windowOnly
// objects by whether the world has PlayerOptions, then hands current_ back to ShowPage, so a
// reopened panel returns to the page it last showed.
void SettingsPages::Reflect(TypeBuilder<SettingsPages>& t) {
  t.Field("pages", &SettingsPages::pages);
  t.Field("tabs", &SettingsPages::tabs);
  t.Default("tabColor", &SettingsPages::tabColor);
  t.Default("currentTabColor", &SettingsPages::currentTabColor);
  t.Default("windowOnly", &SettingsPages::windowOnly);
  t.Default("firstControls", &SettingsPages::firstControls);
  t.Method("ShowPage", &SettingsPages::ShowPage);
}

void SettingsPages::OnEnable() {
  bool window = PlayerOptions::Of(*gameObject()->world()) != nullptr;
  for (Ref<GameObject>& g : windowOnly)
    if (g) g->SetActive(window);
  ShowPage(current_);
}

void SettingsPages::ShowPage(int index) {
  // An index outside pages changes nothing; with no pages even 0 is refused, so the fallback to
  // page 0 below has a page to land on.
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  // The window's page is not shown where there is no window (its tab is hidden too).
  if (!PlayerOptions::Of(*gameObject()->world()))
    for (const Ref<GameObject>& w : windowOnly)
      if (w && w.Get() == pages[static_cast<size_t>(index)].Get()) index = 0;
  current_ = index;
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == current_);
  // firstControls may be shorter than pages. A page without an entry gives null here, and the tabs
  // then keep the down target they had.
  Selectable* first = static_cast<size_t>(current_) < firstControls.size() ? firstControls[static_cast<size_t>(current_)].Get() : nullptr;
  for (size_t i = 0; i < tabs.size(); ++i) {
    Image* img = tabs[i].Get();
    if (!img) continue;
    img->color = static_cast<int>(i) == current_ ? currentTabColor : tabColor;
    if (auto* s = img->GetComponent<Selectable>(); s && first && s->navigation.mode == NavigationMode::Explicit)
      s->navigation.selectOnDown = first;
  }
}

NK_REGISTER_COMPONENT(SettingsPages)

}  // namespace nk
