// ObjectRemover: removal mode — the placed café item under the aim is outlined, and a key
// deletes it. Only the café's own items can be chosen: walls, fixtures and people never are.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class Camera;
class ObjectPlacer;
class ObjectSelector;
class Outline;
class PlayerScript;

class ObjectRemover : public Component {
  NK_COMPONENT(ObjectRemover)
 public:
  static void Reflect(TypeBuilder<ObjectRemover>& t);

  Ref<Camera> cam;  // the main camera when left empty
  int hitLayers = 0;  // scene data
  std::vector<std::string> ignoredTags;
  float maxHitDistance = 10;
  bool removeInScreenCenter = false;
  bool shouldDisablePlacer = true;
  bool useCustomOutlineColor = true;
  Color outlineColor = Color::Red();
  // Input actions: the game's own bindings (the left button punches, E is Interact).
  std::string Toggle_Key = "RemoveMode";
  std::string Delete_key = "RemoveObject";
  // What can be removed: the children of this (the café's item parent when left empty).
  Ref<Transform> itemsParent;
  Ref<ObjectPlacer> object_placer;
  Ref<ObjectSelector> object_selector;
  Ref<PlayerScript> player;  // the café's hands, when the remover sits on the player's eye
  bool isEnabled = false;
  Ref<GameObject> selected_object;
  Ref<Transform> camT;

  void Activate(bool val);
  void ResetSelectedObject();
  void SetOutlineColor(const Color& c);
  void AddIgnoreTag(const std::string& tag) { ignoredTags.push_back(tag); }
  void RemoveIgnoreTag(const std::string& tag);
  void ResetIgnoreTags() { ignoredTags.clear(); }
  bool hasIgnoreTag(const std::string& obj_tag) const;
  // Aims anew and outlines what the aim is on.
  void UpdateSelection();
  // Deletes the selected item, as the delete key does; false with nothing selected.
  bool RemoveSelected();
  // The removable item a struck object belongs to, or null.
  GameObject* RemovableRoot(GameObject* struck) const;

  void Start() override;
  void Update() override;

 private:
  Transform* ItemsParent() const;
  Ref<Outline> marker_;
};

}  // namespace nk
