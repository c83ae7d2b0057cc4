// A monitor's screen: the per-renderer override of its screen material's base map.
#include "computers/monitor_screen_script.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace nk {

void MonitorScreenScript::Reflect(TypeBuilder<MonitorScreenScript>& t) {
  t.Field("mesh", &MonitorScreenScript::mesh);
  t.Field("screenMatIdx", &MonitorScreenScript::screenMatIdx);
  t.Field("imgChangeDur", &MonitorScreenScript::imgChangeDur);
}

void MonitorScreenScript::SetScreen(const std::vector<Texture*>& images) {
  wallpapers.assign(images.begin(), images.end());
  ShowRandom();
  timer = 0;
}

Texture* MonitorScreenScript::CurrentWallpaper() const {
  if (!mesh) return nullptr;
  MaterialPropertyBlock block;
  mesh->GetPropertyBlock(block, screenMatIdx);
  return block.GetTexture(Material::BASE_MAP);
}

void MonitorScreenScript::Update() {
  if (wallpapers.size() <= 1) return;
  timer += Time::deltaTime();
  if (timer < imgChangeDur) return;
  timer = 0;
  ShowRandom();
}

void MonitorScreenScript::ShowRandom() {
  if (wallpapers.empty() || !mesh) return;
  int pick = Random::Stream("screens").Range(0, static_cast<int>(wallpapers.size()));
  // Read the block, change the picture, write it back: other overrides of the slot stay.
  MaterialPropertyBlock block;
  mesh->GetPropertyBlock(block, screenMatIdx);
  block.SetTexture(Material::BASE_MAP, wallpapers[static_cast<size_t>(pick)].Get());
  mesh->SetPropertyBlock(block, screenMatIdx);
}

NK_REGISTER_COMPONENT(MonitorScreenScript)

}  // namespace nk
