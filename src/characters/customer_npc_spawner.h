// CustomerNPCSpawner: creates every visiting character from its templates and keeps the
// counters that cap rich customers, schoolboys and children.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class ComputerSetScript;
class CustomerNPCScript;
class BocahNPCScript;

class CustomerNPCSpawner : public Component {
  NK_COMPONENT(CustomerNPCSpawner)
 public:
  static void Reflect(TypeBuilder<CustomerNPCSpawner>& t);

  std::vector<Ref<Transform>> spawnPoints;
  std::vector<Ref<GameObject>> customerTemplate;
  int bocahSMPMaxSpawnLimit = 5;
  int currBocahSMPSpawned = 0;
  std::vector<Ref<GameObject>> bocahSMPTemplate;
  std::vector<Ref<GameObject>> guruTemplate;
  int bocahSDMaxSpawnLimit = 10;
  int currBocahSDSpawned = 0;
  std::vector<Ref<GameObject>> bocahTemplate;
  Ref<GameObject> bomberTemplate;
  std::vector<Ref<Transform>> bomberTargetRoom1;
  std::vector<Ref<Transform>> bomberTargetRoom2;
  int sultanMaxSpawnLimit = 5;
  int currSultanSpawned = 0;
  std::vector<Ref<GameObject>> sultanTemplate;
  std::vector<Ref<GameObject>> tuyulTemplate;
  Ref<Transform> tuyulTarget;
  std::vector<Ref<GameObject>> hantuTemplate;
  Ref<Transform> hantuTarget;

  // The new customer's object (null, with a warning, when there is no template, no spawn point
  // or no seat).
  GameObject* SpawnCustomer(Transform* chairTarget, Transform* bocahSMPChairTarget, ComputerSetScript* pc);
  GameObject* SpawnBocahNonton(Transform* chairTarget, ComputerSetScript* pc);
  void SpawnGuru(Transform* target, ComputerSetScript* pc);
  void SpawnBomberRandomTarget();
  GameObject* SpawnBomber(Transform* target);
  void SpawnTuyul();
  void SpawnHantu();
  Transform* GetRandomSpawnPoint();

 private:
  // The first live template of the list: whose rotation the children, teachers and night
  // visitors are created with.
  static GameObject* FirstTemplate(const std::vector<Ref<GameObject>>& list);
  GameObject* Create(GameObject* templ, const GameObject* rotationOf, Transform* at);
};

}  // namespace nk
