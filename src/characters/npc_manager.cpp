// NPCManager: a roll for each night visitor every so many seconds of an open night.
#include "characters/npc_manager.h"

#include "characters/customer_npc_spawner.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace nk {

namespace {

// Adds the frame to `timer`; at `period` it starts again and draws 0..99 against `chance`.
bool Roll(float& timer, float period, float chance) {
  timer += Time::deltaTime();
  if (timer < period) return false;
  timer = 0;
  // The night visitors draw from their own stream, so they never reshuffle the customers.
  return chance > static_cast<float>(Random::Stream("night").Range(0, 100));
}

}  // namespace

void NPCManager::Reflect(TypeBuilder<NPCManager>& t) {
  t.Field("tuyulSpawnDurSec", &NPCManager::tuyulSpawnDurSec);
  t.Field("tuyulSpawnChance", &NPCManager::tuyulSpawnChance);
  t.Field("tuyulNyolongAnimDur", &NPCManager::tuyulNyolongAnimDur);
  t.Field("tuyulNyolongAmountPercent", &NPCManager::tuyulNyolongAmountPercent);
  t.Default("tuyulSpawnTimer", &NPCManager::tuyulSpawnTimer);
  t.Field("hantuSpawnDurSec", &NPCManager::hantuSpawnDurSec);
  t.Field("hantuSpawnChance", &NPCManager::hantuSpawnChance);
  t.Field("hantuIdleDur", &NPCManager::hantuIdleDur);
  t.Default("hantuSpawnTimer", &NPCManager::hantuSpawnTimer);
}
NK_REGISTER_COMPONENT(NPCManager)

void NPCManager::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->IsWarnetOpen()) return;
  DayNightManager* clock = gm->dayNightManager.Get();
  if (!clock || !clock->IsNight()) return;
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  if (Roll(tuyulSpawnTimer, tuyulSpawnDurSec, tuyulSpawnChance) && spawner) spawner->SpawnTuyul();
  if (Roll(hantuSpawnTimer, hantuSpawnDurSec, hantuSpawnChance) && spawner) spawner->SpawnHantu();
}

}  // namespace nk
