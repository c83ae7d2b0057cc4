// PickablesScript: on every object the hands can pick up — how it is held, which build item and
// shop item it is, and its disposal in trash areas or some time after a throw.
#pragma once
#include "platform/core/component.h"
#include "platform/core/persistent_call.h"

namespace nk {

class BuildItem;
class ShopItemPC;
class EntityEnumFlag;

class PickablesScript : public Component {
  NK_COMPONENT(PickablesScript)
 public:
  Ref<BuildItem> itemToPlace;   // the placer's ghost and the name the object is saved under
  Ref<ShopItemPC> Shopitem;     // refunds and computer bonuses; may be empty
  Vector3 positionOnCam{0, 0, 0};
  Vector3 rotationOnCam{0, 0, 0};
  bool isInTrashArea = false;
  float timer = 0;              // seconds in the current trash area
  Ref<GameObject> trashedEffect;
  float destroyOnThrowDelay = -1;  // -1: a thrown object stays
  UnityEvent onThrowDestroy;
  bool _isTrash = false;
  Ref<EntityEnumFlag> entityEnumFlag;

  bool IsPartOfSet() const { return _isPartOfSet; }
  void SetIsPartOfSet(bool value) { _isPartOfSet = value; }

  // The hands let go of it by a throw.
  void Thrown();
  void SpawnDestroyParticle(bool onGround);

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  static void Reflect(TypeBuilder<PickablesScript>& t);

  // The name a placed object is saved under: its build item's id, else its own name.
  static std::string SavedNameOf(GameObject* go);

 private:
  void Dispose();
  bool _isPartOfSet = false;
  bool disposed_ = false;
};

}  // namespace nk
