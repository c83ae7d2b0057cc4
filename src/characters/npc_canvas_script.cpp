// NPCCanvasScript: a floating canvas that faces the camera every frame.
#include "characters/npc_canvas_script.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace nk {

void NPCCanvasScript::Reflect(TypeBuilder<NPCCanvasScript>& t) { t.Default("mainCam", &NPCCanvasScript::mainCam); }
NK_REGISTER_COMPONENT(NPCCanvasScript)

void NPCCanvasScript::FaceCamera(Transform* node, Ref<Transform>& cam) {
  // The camera may come into the scene after the canvas (the player is placed later).
  if (!cam)
    if (Camera* c = Camera::main()) cam = c->transform();
  if (!cam || !node) return;
  const Vector3 at = node->position();
  const Vector3 mirrored = at * 2.0f - cam->position();
  if (glm::length(mirrored - at) < 1e-4f) return;
  node->LookAt(mirrored);
}

void NPCCanvasScript::Update() { FaceCamera(transform(), mainCam); }

}  // namespace nk
