// PintuWarnetMusangScript: the rival café's door. Punches wear it down through three models of
// damage to the broken one; the break is kept in the save, and the first break ever leaves a
// set of café objects behind the door.
#pragma once
#include <string>
#include <vector>

#include "persistence/warnet_object_data.h"
#include "platform/core/component.h"

namespace nk {

class AudioClip;
class AudioSource;
class Collider;
class NavMeshObstacle;

// One object the break leaves behind: a build item's id and where it stands (the save's
// WarnetObjectData, in the scene data's form).
struct DoorSpawnData {
  static constexpr std::string_view StaticTypeName() { return "DoorSpawnData"; }
  std::string ObjectID;
  Vector3 ObjectPos{0, 0, 0};
  Quaternion ObjectRot{1, 0, 0, 0};
  WarnetObjectData ToObjectData() const { return WarnetObjectData(ObjectID, ObjectPos, ObjectRot); }
  static void Reflect(TypeBuilder<DoorSpawnData>& t);
};

class PintuWarnetMusangScript : public Component {
  NK_COMPONENT(PintuWarnetMusangScript)
 public:
  static void Reflect(TypeBuilder<PintuWarnetMusangScript>& t);
  static constexpr int BROKEN = 0, HEAVILY_DAMAGED = 1, DAMAGED = 2, INTACT = 3;

  float hitToBreak = 0;  // scene data
  float maxHealth = 0;
  float _currHealth = 0;
  std::vector<Ref<GameObject>> doors;  // broken, heavily damaged, damaged, intact
  Ref<GameObject> hitParticle, destroyParticle;
  Ref<AudioClip> doorHitSound, doorBreakSound;
  Ref<Collider> coll;
  Ref<AudioSource> sfx;
  std::vector<DoorSpawnData> _objectsToSpawn;

  float CurrHealth() const { return _currHealth; }
  // Shows the model of this much health; at 0 or less the door is broken for good.
  void SetCurrHealth(float h);
  void Initialize();
  void HitDoor(float dmg);
  bool IsBroken() const { return _currHealth <= 0; }
  // Which of `doors` shows now, or -1.
  int ShownStage() const;
};

}  // namespace nk
