// CustomerNPCSpawner: the draw of a customer's kind, the limits on rich customers, schoolboys
// and children, and the creation of every visitor at a street point.
#include "characters/customer_npc_spawner.h"

#include <string>

#include "characters/bocah_npc_script.h"
#include "characters/bomber_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/guru_npc_script.h"
#include "characters/hantu_npc_script.h"
#include "characters/npc_tuyul_script.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace nk {

namespace {

RandomStream& Draw() { return Random::Stream("spawner"); }

// A live entry of the list, drawn uniformly; null when the list has none.
template <class T>
T* PickLive(const std::vector<Ref<T>>& list) {
  std::vector<T*> live;
  for (const Ref<T>& r : list)
    if (r) live.push_back(r.Get());
  if (live.empty()) return nullptr;
  return live[Draw().Range(0, static_cast<int>(live.size()))];
}

// Visitors whose own scripts arrive with their parts of the game take their spots through
// their field tables: the first component with a reference field of that name gets `value`.
bool SetRefField(GameObject* go, std::string_view field, Transform* value) {
  for (const auto& c : go->components()) {
    const TypeInfo* info = TypeInfoOf(c.get());
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f || f->type->kind != FieldKind::Ref) continue;
    void* at = f->address(info->fromComponent(c.get()));
    if (f->type->refAssign(at, value)) return true;
    if (value && f->type->refAssign(at, value->gameObject())) return true;
  }
  return false;
}

}  // namespace

void CustomerNPCSpawner::Reflect(TypeBuilder<CustomerNPCSpawner>& t) {
  t.Field("spawnPoints", &CustomerNPCSpawner::spawnPoints);
  t.Field("customerTemplate", &CustomerNPCSpawner::customerTemplate);
  t.Default("bocahSMPMaxSpawnLimit", &CustomerNPCSpawner::bocahSMPMaxSpawnLimit);
  t.Default("currBocahSMPSpawned", &CustomerNPCSpawner::currBocahSMPSpawned);
  t.Field("bocahSMPTemplate", &CustomerNPCSpawner::bocahSMPTemplate);
  t.Field("guruTemplate", &CustomerNPCSpawner::guruTemplate);
  t.Default("bocahSDMaxSpawnLimit", &CustomerNPCSpawner::bocahSDMaxSpawnLimit);
  t.Default("currBocahSDSpawned", &CustomerNPCSpawner::currBocahSDSpawned);
  t.Field("bocahTemplate", &CustomerNPCSpawner::bocahTemplate);
  t.Field("bomberTemplate", &CustomerNPCSpawner::bomberTemplate);
  t.Field("bomberTargetRoom1", &CustomerNPCSpawner::bomberTargetRoom1);
  t.Field("bomberTargetRoom2", &CustomerNPCSpawner::bomberTargetRoom2);
  t.Default("sultanMaxSpawnLimit", &CustomerNPCSpawner::sultanMaxSpawnLimit);
  t.Default("currSultanSpawned", &CustomerNPCSpawner::currSultanSpawned);
  t.Field("sultanTemplate", &CustomerNPCSpawner::sultanTemplate);
  t.Field("tuyulTemplate", &CustomerNPCSpawner::tuyulTemplate);
  t.Field("tuyulTarget", &CustomerNPCSpawner::tuyulTarget);
  t.Field("hantuTemplate", &CustomerNPCSpawner::hantuTemplate);
  t.Field("hantuTarget", &CustomerNPCSpawner::hantuTarget);
  t.Method("SpawnBomberRandomTarget", &CustomerNPCSpawner::SpawnBomberRandomTarget);
  t.Method("SpawnTuyul", &CustomerNPCSpawner::SpawnTuyul);
  t.Method("SpawnHantu", &CustomerNPCSpawner::SpawnHantu);
}
NK_REGISTER_COMPONENT(CustomerNPCSpawner)

Transform* CustomerNPCSpawner::GetRandomSpawnPoint() { return PickLive(spawnPoints); }

GameObject* CustomerNPCSpawner::FirstTemplate(const std::vector<Ref<GameObject>>& list) {
  for (const Ref<GameObject>& t : list)
    if (t) return t.Get();
  return nullptr;
}

GameObject* CustomerNPCSpawner::Create(GameObject* templ, const GameObject* rotationOf, Transform* at) {
  return gameObject()->world()->Instantiate(templ, at->position(), rotationOf->transform()->rotation());
}

GameObject* CustomerNPCSpawner::SpawnCustomer(Transform* chairTarget, Transform* bocahSMPChairTarget,
                                              ComputerSetScript* pc) {
  if (!chairTarget) {
    Log::Warning("spawner", "a set asked for a customer but has no seat; nobody sent");
    return nullptr;
  }
  GameManager* gm = GameManager::Instance();
  const float sultanChance = gm ? gm->sultanSpawnChance : 25.0f;
  const float smpChance = gm ? gm->bocahSMPSpawnChance : 20.0f;
  const bool sultanUnlocked = gm && gm->IsSultan;

  const int a = Draw().Range(0, 100);
  GameObject* templ = nullptr;
  SpawnSlot slot = SpawnSlot::None;
  Transform* seat = chairTarget;
  if (static_cast<float>(a) <= sultanChance) {
    // A rich draw without the unlock or a free place is an ordinary customer, never a schoolboy.
    if (sultanUnlocked && currSultanSpawned < sultanMaxSpawnLimit && (templ = PickLive(sultanTemplate)))
      slot = SpawnSlot::Sultan;
  } else if (static_cast<float>(a) <= sultanChance + smpChance && currBocahSMPSpawned < bocahSMPMaxSpawnLimit &&
             (templ = PickLive(bocahSMPTemplate))) {
    slot = SpawnSlot::BocahSMP;
    // A chair without a schoolboy's seat seats him where anyone sits.
    if (bocahSMPChairTarget) seat = bocahSMPChairTarget;
  }
  if (!templ) templ = PickLive(customerTemplate);
  if (!templ) {
    Log::Warning("spawner", "no customer template; nobody sent");
    return nullptr;
  }
  Transform* point = GetRandomSpawnPoint();
  if (!point) {
    Log::Warning("spawner", "no spawn point; nobody sent");
    return nullptr;
  }
  GameObject* go = Create(templ, templ, point);
  auto* customer = go ? go->GetComponent<CustomerNPCScript>() : nullptr;
  if (!customer) {
    Log::Warning("spawner", "customer template " + templ->name() + " has no CustomerNPCScript");
    if (go) Destroy(go);
    return nullptr;
  }
  customer->SetTarget(seat, pc, point);
  customer->spawner = this;
  customer->spawnSlot = slot;
  if (slot == SpawnSlot::Sultan) ++currSultanSpawned;
  if (slot == SpawnSlot::BocahSMP) ++currBocahSMPSpawned;
  return go;
}

GameObject* CustomerNPCSpawner::SpawnBocahNonton(Transform* chairTarget, ComputerSetScript* pc) {
  GameObject* templ = PickLive(bocahTemplate);
  Transform* point = templ ? GetRandomSpawnPoint() : nullptr;
  if (!templ || !point) {
    Log::Warning("spawner", templ ? "no spawn point; no child sent" : "no child template; no child sent");
    return nullptr;
  }
  GameObject* go = Create(templ, FirstTemplate(bocahTemplate), point);
  auto* bocah = go ? go->GetComponent<BocahNPCScript>() : nullptr;
  if (!bocah) {
    Log::Warning("spawner", "child template " + templ->name() + " has no BocahNPCScript");
    if (go) Destroy(go);
    return nullptr;
  }
  bocah->SetTarget(chairTarget, pc, point);
  bocah->spawner = this;
  bocah->spawnSlot = SpawnSlot::BocahSD;
  ++currBocahSDSpawned;
  return go;
}

void CustomerNPCSpawner::SpawnGuru(Transform* target, ComputerSetScript* pc) {
  GameObject* templ = PickLive(guruTemplate);
  Transform* point = templ ? GetRandomSpawnPoint() : nullptr;
  if (!templ || !point) {
    Log::Warning("spawner", templ ? "no spawn point; no teacher sent" : "no teacher template; no teacher sent");
    return;
  }
  GameObject* go = Create(templ, FirstTemplate(guruTemplate), point);
  auto* guru = go ? go->GetComponent<GuruNPCScript>() : nullptr;
  if (!guru) {
    Log::Warning("spawner", "teacher template " + templ->name() + " has no GuruNPCScript");
    if (go) Destroy(go);
    return;
  }
  guru->SetTarget(target, pc, point);
  guru->spawner = this;
}

void CustomerNPCSpawner::SpawnBomberRandomTarget() {
  if (!bomberTemplate) {
    Log::Info("spawner", "no bomber template; no bomber sent");
    return;
  }
  GameManager* gm = GameManager::Instance();
  const bool room2 = gm && gm->IsUnlockWall() && Draw().Range(0, 2) == 1;
  const std::vector<Ref<Transform>>& spots = room2 ? bomberTargetRoom2 : bomberTargetRoom1;
  Transform* spot = PickLive(spots);
  if (!spot) {
    Log::Warning("spawner", "no bomb spot; no bomber sent");
    return;
  }
  SpawnBomber(spot);
}

GameObject* CustomerNPCSpawner::SpawnBomber(Transform* target) {
  GameObject* templ = bomberTemplate.Get();
  Transform* point = templ ? GetRandomSpawnPoint() : nullptr;
  if (!templ || !point) {
    Log::Info("spawner", templ ? "no spawn point; no bomber sent" : "no bomber template; no bomber sent");
    return nullptr;
  }
  GameObject* go = Create(templ, templ, point);
  if (!go) return nullptr;
  if (auto* bomber = go->GetComponent<BomberNPCScript>()) bomber->bomberTarget = target;
  else if (!SetRefField(go, "bomberTarget", target))
    Log::Warning("spawner", "bomber template " + templ->name() + " takes no bomberTarget");
  return go;
}

void CustomerNPCSpawner::SpawnTuyul() {
  GameObject* templ = PickLive(tuyulTemplate);
  Transform* point = templ ? GetRandomSpawnPoint() : nullptr;
  if (!templ || !point) {
    Log::Info("spawner", templ ? "no spawn point; no sprite sent" : "no sprite template; no sprite sent");
    return;
  }
  GameObject* go = Create(templ, FirstTemplate(tuyulTemplate), point);
  if (!go) return;
  // Its stealing spot and its way out.
  if (auto* sprite = go->GetComponent<NPCTuyulScript>()) sprite->SetTarget(tuyulTarget.Get(), point);
  else if (!SetRefField(go, "nyolongPos", tuyulTarget.Get()) || !SetRefField(go, "exitPos", point))
    Log::Warning("spawner", "sprite template " + templ->name() + " takes no nyolongPos or exitPos");
}

void CustomerNPCSpawner::SpawnHantu() {
  GameObject* templ = PickLive(hantuTemplate);
  Transform* point = templ ? GetRandomSpawnPoint() : nullptr;
  if (!templ || !point) {
    Log::Info("spawner", templ ? "no spawn point; no ghost sent" : "no ghost template; no ghost sent");
    return;
  }
  GameObject* go = Create(templ, FirstTemplate(hantuTemplate), point);
  if (!go) return;
  if (auto* ghost = go->GetComponent<HantuNPCScript>()) ghost->hantuTarget = hantuTarget;
  else if (!SetRefField(go, "hantuTarget", hantuTarget.Get()))
    Log::Warning("spawner", "ghost template " + templ->name() + " takes no hantuTarget");
}

}  // namespace nk
