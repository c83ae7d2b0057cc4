// The punch: its start, the three moments the hands' animation calls, and what a blow does to
// each kind of target.
#include <string>

#include "audio/audio_manager.h"
#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/health_controller.h"
#include "characters/npc_tuyul_script.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "police/police_system_manager.h"
#include "shop/pintu_warnet_musang_script.h"

namespace nk {

namespace {

// What a blow does, by the struck object's tag.
enum class Target { None, Bocah, BomberOrHantu, CustomerKabur, PintuMusang, Tuyul, Polisi };

Target TargetOf(const GameObject* go) {
  if (go->CompareTag("Bocah")) return Target::Bocah;
  if (go->CompareTag("Bomber") || go->CompareTag("Hantu")) return Target::BomberOrHantu;
  if (go->CompareTag("CustomerKabur")) return Target::CustomerKabur;
  if (go->CompareTag("PintuMusang")) return Target::PintuMusang;
  if (go->CompareTag("Tuyul")) return Target::Tuyul;
  if (go->CompareTag("Polisi")) return Target::Polisi;
  return Target::None;
}

}  // namespace

void PlayerScript::Punch() {
  if (heldObj || !readyToHit) return;
  if (PlayerInteractScript* zones = playerInteractScript.Get(); zones && zones->HasEntered()) return;
  readyToHit = false;
  Animator* hands = handsAnim.Get();
  if (hands && hands->controller) {
    hands->SetTrigger(PUNCH_TRIGGER);
    return;
  }
  // Hands without an animation would never call back: the blow lands at once.
  PunchSwingSound();
  HitEvent();
  ReadyToHit();
}

void PlayerScript::PunchSwingSound() {
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio({"punchSwing1", "punchSwing2"});
}

void PlayerScript::ReadyToHit() { readyToHit = true; }

void PlayerScript::HitEvent() {
  if (heldObj) return;
  GameObject* struck = AimedInteractable();
  if (!struck) return;
  Target target = TargetOf(struck);
  GameManager* gm = GameManager::Instance();
  switch (target) {
    case Target::None:
      return;
    case Target::Bocah:
      if (auto* bocah = struck->GetComponentInParent<BocahNPCScript>()) bocah->BocahDipukulKabur();
      break;
    case Target::BomberOrHantu: {
      // A limb of a fallen bomber is his too.
      HealthController* health = struck->GetComponentInParent<HealthController>();
      if (gm && gm->IsOnePunch) {
        if (health) health->Damage(ONE_PUNCH_DAMAGE);
        AudioManager::Play("drama");
        if (hitEffectOnePunch) hitEffectOnePunch->SetActive(true);
        return;
      }
      if (health) health->Damage(1);
      break;
    }
    case Target::CustomerKabur:
      if (auto* customer = struck->GetComponentInParent<CustomerNPCScript>()) customer->DitonjokPasKabur();
      break;
    case Target::PintuMusang:
      if (auto* door = struck->GetComponentInParent<PintuWarnetMusangScript>()) door->HitDoor(1);
      break;
    case Target::Tuyul:
      if (auto* sprite = struck->GetComponentInParent<NPCTuyulScript>()) sprite->Hit();
      break;
    case Target::Polisi:
      if (PoliceSystemManager* police = gm ? gm->policeManager.Get() : nullptr)
        police->SetPoliceHitCount(police->PoliceHitCount() + 1);
      break;
  }
  if (GameObject* templ = hitEffect.Get())
    gameObject()->world()->Instantiate(templ, hit.point, templ->transform()->rotation());
  AudioManager::Play("punchHit");
}

}  // namespace nk
