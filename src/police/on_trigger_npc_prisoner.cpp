// A prisoner who helps the player out of jail.
#include "police/on_trigger_npc_prisoner.h"

#include "ads/external_manager.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "player/player_interact_script.h"
#include "police/police_system_manager.h"
#include "ui/language_text.h"

namespace nk {

void OnTriggerNPCPrisoner::Reflect(TypeBuilder<OnTriggerNPCPrisoner>& t) {
  t.Field("text", &OnTriggerNPCPrisoner::text);
  t.Field("_isAds", &OnTriggerNPCPrisoner::_isAds);
  t.Method("Execute", &OnTriggerNPCPrisoner::Execute);
  t.Method("Reset", &OnTriggerNPCPrisoner::Reset);
}

void OnTriggerNPCPrisoner::Awake() { coll = GetComponent<Collider>(); }

void OnTriggerNPCPrisoner::Start() { CheckAds(); }

void OnTriggerNPCPrisoner::CheckAds() {
  if (!_isAds) return;
  ExternalManager* ads = ExternalManager::Instance();
  gameObject()->SetActive(ads && ads->IsAdvertisementReady(AdType::Jail));
}

void OnTriggerNPCPrisoner::Reset() {
  if (Collider* c = coll.Get()) c->SetEnabled(true);
  CheckAds();
  LanguageText* bubble = text.Get();
  if (!bubble) return;
  if (_isAds) {
    bubble->stringText = {"Hug me, and I'll help you escape for free",
                          "Peluk gue woi, entar gue bantu kabur secara gratis"};
  } else {
    GameManager* gm = GameManager::Instance();
    PoliceSystemManager* police = gm ? gm->policeManager.Get() : nullptr;
    const std::string price = TextFormat::CurrencyDigit(police ? police->GetTotalPrisonerCost() : 0);
    bubble->stringText = {"Pay me Lp" + price + " and I'll help you escape",
                          "Bayar gue Lp" + price + " entar gue bantu kabur"};
  }
  bubble->UpdateCurrentLanguage();
}

bool OnTriggerNPCPrisoner::IsUsable() const { return coll && coll->enabled() && gameObject()->activeInHierarchy(); }

void OnTriggerNPCPrisoner::Execute() {
  if (Collider* c = coll.Get()) c->SetEnabled(false);
  GameManager* gm = GameManager::Instance();
  if (PlayerInteractScript* interact = gm ? gm->playerInteractScript.Get() : nullptr) interact->ClearTriggerEvent();
  if (!_isAds) {
    if (PoliceSystemManager* police = gm ? gm->policeManager.Get() : nullptr) police->Bebas(false);
    return;
  }
  ExternalManager* ads = ExternalManager::Instance();
  if (!ads) return;
  ads->ShowRewardedVideo(
      [] {
        GameManager* g = GameManager::Instance();
        if (PoliceSystemManager* police = g ? g->policeManager.Get() : nullptr) police->Bebas(true);
      },
      {}, AdType::Jail);
}

NK_REGISTER_COMPONENT(OnTriggerNPCPrisoner)

}  // namespace nk
