// The comfort settings (field of view, mouse invert, head bob) put into a running world: the
// player's controller, its walking camera and the main camera.
#pragma once

namespace nk {
class World;
}

namespace nk::desktop {

struct DesktopSettings;

// Call after a scene loads and whenever one of these settings changes.
void ApplyViewSettings(World& world, const DesktopSettings& settings);

}  // namespace nk::desktop
