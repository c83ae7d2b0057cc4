// RoomPowerScript: what runs on the café's own power — the room's lights, the lamps' glow and
// the hum of the machines — goes off in a power cut and comes back with the power. The cut is
// announced with a pop-up and a sound, the power's return with a sound.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/material_property_block.h"

namespace nk {

class MeshRenderer;

class RoomPowerScript : public Component {
  NK_COMPONENT(RoomPowerScript)
 public:
  // Deactivated while the power is out: the room's lights, the machines' hum.
  std::vector<Ref<GameObject>> _poweredObjects;
  // Their glowing slot `lampSlot` shows `unlitLampColor` while the power is out.
  std::vector<Ref<MeshRenderer>> _lampRenderers;
  int lampSlot = 1;
  Color unlitLampColor{0.32f, 0.32f, 0.31f, 1};
  // Surfaces that glow a little as if the lamps lit them (the ceiling): their emission falls to
  // `unlitGlow` of the material's while the power is out.
  std::vector<Ref<MeshRenderer>> _glowRenderers;
  float unlitGlow = 0.15f;
  std::string powerOffSound = "powerDown";
  std::string powerOnSound = "powerUp";

  // The pop-up of a cut, English and Indonesian.
  static const std::vector<std::string>& PowerCutMessage();

  bool IsPowered() const { return powered_; }
  // Lights, glow and hum on or off; a change (not a repeat) is announced.
  void SetPowered(bool on);

  void Start() override;
  static void Reflect(TypeBuilder<RoomPowerScript>& t);

 private:
  void ShowLamps(bool lit);
  // Saves the slot's overrides for the power's return and hands them to `change`.
  template <class Change>
  void Dim(MeshRenderer* r, int slot, Change change);

  bool powered_ = true;
  // The lamps' own overrides while they are shown unlit, to give back with the power.
  struct SavedBlock {
    Ref<MeshRenderer> renderer;
    int slot;
    MaterialPropertyBlock block;
  };
  std::vector<SavedBlock> litBlocks_;
  Subscription onCut_, onBack_;
};

}  // namespace nk
