// MonitorScreenScript: shows a wallpaper on a monitor's screen material, changing it now and
// then among the ones currently allowed.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class MeshRenderer;
class Texture;

class MonitorScreenScript : public Component {
  NK_COMPONENT(MonitorScreenScript)
 public:
  Ref<MeshRenderer> mesh;
  int screenMatIdx = 0;
  float imgChangeDur = 0;
  float timer = 0;
  std::vector<Ref<Texture>> wallpapers;

  // Allows `images`, shows one of them at once and restarts the change timer.
  void SetScreen(const std::vector<Texture*>& images);
  // The picture on the screen now (null when none is set).
  Texture* CurrentWallpaper() const;

  void Update() override;
  static void Reflect(TypeBuilder<MonitorScreenScript>& t);

 private:
  void ShowRandom();
};

}  // namespace nk
