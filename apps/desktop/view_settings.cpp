// Comfort settings into the world's player and cameras.
#include "view_settings.h"

#include "desktop_settings.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/head_bob.h"

namespace nk::desktop {

void ApplyViewSettings(World& w, const DesktopSettings& s) {
  w.MakeCurrent();
  // A scene without a camera rig (the demo room) shows the setting on its camera directly;
  // with one, the walking view's virtual camera carries it from the controller.
  if (Camera* c = Camera::main()) c->fieldOfView = s.fieldOfView;
  for (FirstPersonController* fp : w.FindObjectsOfType<FirstPersonController>(true)) {
    fp->fieldOfView = s.fieldOfView;
    fp->invertY = s.invertMouse;
  }
  for (HeadBob* bob : w.FindObjectsOfType<HeadBob>(true)) bob->SetBobbing(s.headBob);
}

}  // namespace nk::desktop
