// PlayerOptions: the front end's own settings (the window's UI scale, field of view, vsync,
// ...) as the settings panel shows and changes them. The desktop installs one; without it (the
// headless game) the panel's window page has nothing to show.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace nk {

class World;

class PlayerOptions {
 public:
  virtual ~PlayerOptions() = default;
  // Whether this front end has the option.
  virtual bool Has(std::string_view option) const = 0;
  // Whether the option is an on/off switch (else it steps through a range of values).
  virtual bool IsSwitch(std::string_view option) const = 0;
  // The value as shown: one text per language in the game's language order, or one for all.
  virtual std::vector<std::string> Value(std::string_view option) const = 0;
  // A switch flips; a stepped option moves `steps` along its range and stays at its ends.
  // The change takes effect and is kept (written where the front end keeps its settings).
  // False when nothing changed.
  virtual bool Change(std::string_view option, int steps) = 0;
  // The key bindings were changed in the panel; the front end keeps them.
  virtual void BindingsChanged() = 0;

  // The options of a world's front end, or null.
  static PlayerOptions* Of(World& world);
  // Installs (or, with null, removes) them; the caller keeps them alive while installed.
  static void Install(World& world, PlayerOptions* options);
};

}  // namespace nk
