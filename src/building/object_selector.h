// ObjectSelector: opens a build menu of catalogue items; choosing one gives the placer that
// item's ghost. Placing a menu item with nothing in the hands makes a new one: in the café it is
// bought at its shop price (refused, with the shop's word, when the money is short), in a
// builder scene it is free.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class BuildItem;
class BuildItemContainer;
class BuilderUI;
class ObjectPlacer;
class ObjectRemover;
class PlayerScript;
class ShopItemPC;

class ObjectSelector : public Component {
  NK_COMPONENT(ObjectSelector)
 public:
  static void Reflect(TypeBuilder<ObjectSelector>& t);

  Ref<BuildItemContainer> buildObjectList;
  Ref<GameObject> BuilderMenuTemplate;
  // Input actions: the game's own bindings, since the placer's E is the hands' Interact.
  std::string CollapseMenuKey = "CollapseMenu";
  std::string activeKey = "BuildMenu";
  Ref<ObjectPlacer> objPlacer;
  Ref<BuilderUI> builderUI;
  // Where menu-made objects go without a café (a builder scene); the café's item parent else.
  Ref<Transform> placedParent;
  // The café's hands, when the selector sits on the player's eye; null in a builder scene.
  Ref<PlayerScript> player;
  bool isActive = true;
  bool isOpen = false;
  Event<bool> OnMenuToggle;
  Event<bool> OnMenuCollapse;
  Event<int> OnItemSelect;

  void Toggle() { Toggle(!isOpen); }
  void Toggle(bool val);
  void Enable(bool val);
  void ToggleUI(bool val);
  void ToggleUI();
  void UseItem(int index);
  void CastOnCollapseEvent(bool val);
  bool isMouseOnUI() const;
  // The menu's items (empty without a list).
  int ItemCount() const;
  BuildItem* ItemAt(int index) const;
  // The shop entry a menu item is sold as in the café, or null.
  static ShopItemPC* ShopItemFor(const BuildItem& item);
  // A new object of the item where menu-made objects go; in the café only once it is paid for.
  GameObject* CreatePlacedObject(const BuildItem& item);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Free cursor and no game input but the menu's own while the menu is expanded.
  void SetMenuHoldsInput(bool hold);
  bool CanOpenHere() const;
  std::vector<std::string> PassedActions() const;
  bool holdingInput_ = false;
};

}  // namespace nk
