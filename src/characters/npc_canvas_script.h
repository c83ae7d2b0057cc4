// NPCCanvasScript: keeps a character's floating canvas turned towards the camera; the base of
// the quest givers' bubbles.
#pragma once
#include "platform/core/component.h"

namespace nk {

class NPCCanvasScript : public Component {
  NK_COMPONENT(NPCCanvasScript)
 public:
  static void Reflect(TypeBuilder<NPCCanvasScript>& t);

  Ref<Transform> mainCam;

  void Update() override;

  // Turns `node` so its face reads from the camera: it looks at the point mirrored from the
  // camera through itself. Also fetches the main camera into `cam` while it is empty.
  static void FaceCamera(Transform* node, Ref<Transform>& cam);
};

}  // namespace nk
