// CanvasGroup: fades and gates a whole UI subtree. Nested groups multiply their alpha; any
// group that is not interactable or does not block raycasts turns that off for everything
// below it, up to a group that ignores its parents.
#pragma once
#include "platform/core/component.h"

namespace nk {

class GameObject;

class CanvasGroup final : public Component {
  NK_COMPONENT(CanvasGroup)
 public:
  static void Reflect(TypeBuilder<CanvasGroup>& t);

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  // false lets the pointer through to what lies below
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool v) { interactable = v; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

  // The combined effect of the enabled groups on an object and its parents.
  static float AlphaOf(const GameObject* go);
  static bool InteractableAt(const GameObject* go);
  static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace nk
