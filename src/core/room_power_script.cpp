// The café's power as the player sees and hears it: lights, lamp glow and hum follow the game
// state's power-cut events.
#include "core/room_power_script.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "ui/ui_utility_manager.h"

namespace nk {

const std::vector<std::string>& RoomPowerScript::PowerCutMessage() {
  static const std::vector<std::string> text = {"Power cut! Fix the electricity box.",
                                                "Mati listrik! Perbaiki kotak listrik."};
  return text;
}

void RoomPowerScript::Reflect(TypeBuilder<RoomPowerScript>& t) {
  t.Field("_poweredObjects", &RoomPowerScript::_poweredObjects);
  t.Field("_lampRenderers", &RoomPowerScript::_lampRenderers);
  t.Default("lampSlot", &RoomPowerScript::lampSlot);
  t.Default("unlitLampColor", &RoomPowerScript::unlitLampColor);
  t.Field("_glowRenderers", &RoomPowerScript::_glowRenderers);
  t.Default("unlitGlow", &RoomPowerScript::unlitGlow);
  t.Default("powerOffSound", &RoomPowerScript::powerOffSound);
  t.Default("powerOnSound", &RoomPowerScript::powerOnSound);
  t.Property("IsPowered", &RoomPowerScript::IsPowered, &RoomPowerScript::SetPowered);
}

void RoomPowerScript::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  Ref<RoomPowerScript> self(this);
  onCut_ = Subscription(gm->OnMatiLampuMati.listeners(), [self] {
    if (self) self->SetPowered(false);
  });
  onBack_ = Subscription(gm->OnMatiLampuNyala.listeners(), [self] {
    if (self) self->SetPowered(true);
  });
  // Quietly take the state the game started in: only a change is announced.
  if (gm->IsMatiLampu()) {
    powered_ = false;
    for (const auto& go : _poweredObjects)
      if (go) go->SetActive(false);
    ShowLamps(false);
  }
}

void RoomPowerScript::SetPowered(bool on) {
  if (on == powered_) return;
  powered_ = on;
  for (const auto& go : _poweredObjects)
    if (go) go->SetActive(on);
  ShowLamps(on);
  if (on) {
    AudioManager::Play(powerOnSound);
    return;
  }
  AudioManager::Play(powerOffSound);
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->PopUpTextLanguage(PowerCutMessage(), UIUtilityManager::POP_UP_TEXT_WARNING_DURATION,
                          UIUtilityManager::POP_UP_TEXT_WARNING_COLOR);
}

template <class Change>
void RoomPowerScript::Dim(MeshRenderer* r, int slot, Change change) {
  MaterialPropertyBlock block;
  r->GetPropertyBlock(block, slot);
  litBlocks_.push_back({Ref<MeshRenderer>(r), slot, block});
  change(block);
  r->SetPropertyBlock(block, slot);
}

void RoomPowerScript::ShowLamps(bool lit) {
  if (lit) {
    for (SavedBlock& saved : litBlocks_)
      if (MeshRenderer* r = saved.renderer.Get()) r->SetPropertyBlock(saved.block, saved.slot);
    litBlocks_.clear();
    return;
  }
  litBlocks_.clear();
  for (const auto& ref : _lampRenderers) {
    MeshRenderer* r = ref.Get();
    if (!r || lampSlot < 0 || lampSlot >= r->materialCount()) continue;
    Dim(r, lampSlot, [&](MaterialPropertyBlock& b) { b.SetColor(Material::BASE_COLOR, unlitLampColor); });
  }
  for (const auto& ref : _glowRenderers) {
    MeshRenderer* r = ref.Get();
    if (!r) continue;
    for (int slot = 0; slot < r->materialCount(); ++slot) {
      const Material* m = r->sharedMaterials()[static_cast<size_t>(slot)].Get();
      if (!m || !m->HasColor("_EmissionColor")) continue;
      Color glow = m->GetColor("_EmissionColor");
      Color dim{glow.r * unlitGlow, glow.g * unlitGlow, glow.b * unlitGlow, glow.a};
      Dim(r, slot, [&](MaterialPropertyBlock& b) { b.SetColor("_EmissionColor", dim); });
    }
  }
}

NK_REGISTER_COMPONENT(RoomPowerScript)

}  // namespace nk
