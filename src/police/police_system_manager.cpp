// The police's rules: the arrest roll after big casino wins, the arrest, the jailing and the
// release, and their replay when a restart finds the player caught or in jail.
#include "police/police_system_manager.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/ease.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "player/player_interact_script.h"
#include "police/on_trigger_npc_prisoner.h"
#include "police/police_npc_script.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {

PlayerSaveData* PoliceRecord() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  return s ? s->GetPlayerSaveData() : nullptr;
}

void SavePoliceFlags() {
  if (SaveLoadDataManager* s = SaveLoadDataManager::Instance()) s->Save();
}

// Fades to black, runs `atBlack`, fades back; without the fades, runs it at once.
void PoliceFade(std::function<void()> atBlack, float in, float out) {
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->FadeTransition(std::move(atBlack), {}, in, out, Ease::InSine, Ease::InCubic);
  else
    atBlack();
}

}  // namespace

void PoliceSystemManager::Reflect(TypeBuilder<PoliceSystemManager>& t) {
  t.Default("triggerTiapMainBrapaKali", &PoliceSystemManager::triggerTiapMainBrapaKali);
  t.Default("currMainCount", &PoliceSystemManager::currMainCount);
  t.Default("minMoneyToTriggerCat1", &PoliceSystemManager::minMoneyToTriggerCat1);
  t.Default("startingChanceKetangkepCat1", &PoliceSystemManager::startingChanceKetangkepCat1);
  t.Default("chanceKetangkepCat1", &PoliceSystemManager::chanceKetangkepCat1);
  t.Default("payPolicePercentCat1", &PoliceSystemManager::payPolicePercentCat1);
  t.Default("minMoneyToTriggerCat2", &PoliceSystemManager::minMoneyToTriggerCat2);
  t.Default("startingChanceKetangkepCat2", &PoliceSystemManager::startingChanceKetangkepCat2);
  t.Default("chanceKetangkepCat2", &PoliceSystemManager::chanceKetangkepCat2);
  t.Default("payPolicePercentCat2", &PoliceSystemManager::payPolicePercentCat2);
  t.Default("chancePercentAdditionEveryFail", &PoliceSystemManager::chancePercentAdditionEveryFail);
  t.Field("ketangkepPopUp", &PoliceSystemManager::ketangkepPopUp);
  t.Field("ketangkepPopUpDur", &PoliceSystemManager::ketangkepPopUpDur);
  t.Field("police", &PoliceSystemManager::police);
  t.Field("playerKetangkepPos", &PoliceSystemManager::playerKetangkepPos);
  t.Field("policeStartPos", &PoliceSystemManager::policeStartPos);
  t.Field("policeEndPos", &PoliceSystemManager::policeEndPos);
  t.Default("payPrisonerCost", &PoliceSystemManager::payPrisonerCost);
  t.Default("payPrisonerAdditionalPercent", &PoliceSystemManager::payPrisonerAdditionalPercent);
  t.Field("prisoner", &PoliceSystemManager::prisoner);
  t.Field("playerJailPos", &PoliceSystemManager::playerJailPos);
  t.Field("playerFreePos", &PoliceSystemManager::playerFreePos);
  t.Field("toiletTemplate", &PoliceSystemManager::toiletTemplate);
  t.Field("_spawnPos", &PoliceSystemManager::_spawnPos);
  t.Default("policeHitCountToPrison", &PoliceSystemManager::policeHitCountToPrison);
  t.Property("PoliceHitCount", &PoliceSystemManager::PoliceHitCount, &PoliceSystemManager::SetPoliceHitCount);
  t.Method("AddMainCount", &PoliceSystemManager::AddMainCount);
  t.Method("Ketangkep", &PoliceSystemManager::Ketangkep);
  t.Method("MasukPenjara", &PoliceSystemManager::MasukPenjara);
  t.Method("Bebas", &PoliceSystemManager::Bebas);
}

void PoliceSystemManager::Awake() {
  if (policeHitCountToPrison < 1) policeHitCountToPrison = 1;
}

void PoliceSystemManager::Start() {
  if (ketangkepPopUp) ketangkepPopUp->SetActive(false);
  if (police) police->gameObject()->SetActive(false);
  chanceKetangkepCat1 = startingChanceKetangkepCat1;
  chanceKetangkepCat2 = startingChanceKetangkepCat2;
  PlayerSaveData* r = PoliceRecord();
  if (!r) return;
  if (r->IsPoliceCaught) Ketangkep();
  else if (r->IsInJail) MasukPenjara();
}

int PoliceSystemManager::CheckCategory() const {
  GameManager* gm = GameManager::Instance();
  const double money = gm ? gm->Money() : 0;
  if (money >= minMoneyToTriggerCat2) return 2;
  if (money >= minMoneyToTriggerCat1) return 1;
  return 0;
}

float PoliceSystemManager::GetFine() const {
  GameManager* gm = GameManager::Instance();
  if (!gm) return 0;
  switch (CheckCategory()) {
    case 1:
      return gm->Money() * payPolicePercentCat1 / 100;
    case 2:
      return gm->Money() * payPolicePercentCat2 / 100;
    default:
      return 0;
  }
}

float PoliceSystemManager::GetTotalPrisonerCost() const {
  GameManager* gm = GameManager::Instance();
  return payPrisonerCost + (gm ? gm->Money() : 0) * payPrisonerAdditionalPercent / 100;
}

void PoliceSystemManager::SetPoliceHitCount(int value) {
  _policeHitCount = value;
  if (value == policeHitCountToPrison) MasukPenjara();
}

void PoliceSystemManager::AddMainCount() {
  const int category = CheckCategory();
  if (category == 0) return;
  ++currMainCount;
  if (currMainCount < triggerTiapMainBrapaKali) return;
  const int r = Random::Stream("police").Range(0, 100);
  const float chance = category == 1 ? chanceKetangkepCat1 : chanceKetangkepCat2;
  if (!(chance > static_cast<float>(r))) {
    chanceKetangkepCat1 += chancePercentAdditionEveryFail;
    chanceKetangkepCat2 += chancePercentAdditionEveryFail;
    return;
  }
  Ketangkep();
  currMainCount = 0;
  chanceKetangkepCat1 = startingChanceKetangkepCat1;
  chanceKetangkepCat2 = startingChanceKetangkepCat2;
}

void PoliceSystemManager::EndPlayerInteraction() {
  GameManager* gm = GameManager::Instance();
  PlayerInteractScript* interact = gm ? gm->playerInteractScript.Get() : nullptr;
  if (!interact) return;
  interact->ExitInteract();
  interact->ClearTriggerEvent();
}

void PoliceSystemManager::Ketangkep() {
  _isCaught = true;
  ++_arrests;
  if (PlayerSaveData* r = PoliceRecord()) {
    r->IsPoliceCaught = true;
    SavePoliceFlags();
  }
  AudioManager::Play("drama");
  if (ketangkepPopUp) ketangkepPopUp->SetActive(true);
  GameManager* gm = GameManager::Instance();
  if (gm) gm->SetIsWarnetOpen(false);
  Ref<PoliceSystemManager> self(this);
  gameObject()->world()->tweens().DelayedCall(gameObject(), ketangkepPopUpDur, [self] {
    if (!self) return;
    PoliceFade(
        [self] {
          PoliceSystemManager* m = self.Get();
          if (!m) return;
          if (m->ketangkepPopUp) m->ketangkepPopUp->SetActive(false);
          m->EndPlayerInteraction();
          if (GameManager* g = GameManager::Instance()) g->SetPlayerCanMove(false);
          m->TeleportPlayer(m->playerKetangkepPos.Get());
          if (PoliceNPCScript* officer = m->police.Get()) {
            if (Transform* start = m->policeStartPos.Get())
              officer->transform()->SetPositionAndRotation(start->position(), start->rotation());
            officer->gameObject()->SetActive(true);
            officer->SetTarget(m->policeEndPos.Get());
          } else {
            // No officer to walk up: he has arrived.
            m->OnPoliceArrived();
          }
          AudioManager::Play("police");
        },
        KETANGKEP_FADE_IN, KETANGKEP_FADE_OUT);
  });
}

void PoliceSystemManager::OnPoliceArrived() {
  GameManager* gm = GameManager::Instance();
  const float fine = GetFine();
  _lastFine = fine;
  if (gm) gm->SetMoney(gm->Money() - fine);
  _isCaught = false;
  if (PlayerSaveData* r = PoliceRecord()) {
    r->IsPoliceCaught = false;
    r->IsInJail = true;
    SavePoliceFlags();
  }
  PoliceNPCScript* officer = police.Get();
  const float wait = officer ? officer->popUpDur : 0;
  Ref<PoliceSystemManager> self(this);
  gameObject()->world()->tweens().DelayedCall(gameObject(), wait, [self] {
    if (PoliceSystemManager* m = self.Get()) m->MasukPenjara();
  });
}

void PoliceSystemManager::MasukPenjara() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (s && !s->IsUpdateCompleted(UpdateID::FirstTimePenjara)) {
    if (GameObject* templ = toiletTemplate.Get()) {
      Transform* at = _spawnPos.Get();
      gameObject()->world()->Instantiate(templ, at ? at->position() : Vector3{0, 0, 0},
                                         at ? at->rotation() : templ->transform()->rotation(),
                                         gm && gm->WarnetItemParent ? gm->WarnetItemParent.Get() : nullptr);
    }
    s->AddUpdateCompleted(UpdateID::FirstTimePenjara, false);
  }
  SetPoliceHitCount(0);
  _isJailed = true;
  _isCaught = false;
  AudioManager::Play("jailed");
  Ref<PoliceSystemManager> self(this);
  PoliceFade(
      [self] {
        PoliceSystemManager* m = self.Get();
        if (!m) return;
        GameManager* g = GameManager::Instance();
        if (g) g->SetPlayerCanMove(false);
        m->TeleportPlayer(m->playerJailPos.Get());
        if (g) g->SetPlayerCanMove(true);
        if (m->police) m->police->gameObject()->SetActive(false);
        for (const Ref<OnTriggerNPCPrisoner>& p : m->prisoner)
          if (p) p->Reset();
      },
      PENJARA_FADE_IN, PENJARA_FADE_OUT);
}

void PoliceSystemManager::Bebas(bool isAds) {
  GameManager* gm = GameManager::Instance();
  if (!isAds && gm) {
    // Charged even when the money does not cover it.
    gm->SetMoney(gm->Money() - GetTotalPrisonerCost());
    AudioManager::Play("cash");
  }
  _isJailed = false;
  if (PlayerSaveData* r = PoliceRecord()) {
    r->IsInJail = false;
    SavePoliceFlags();
  }
  Ref<PoliceSystemManager> self(this);
  PoliceFade(
      [self] {
        PoliceSystemManager* m = self.Get();
        if (!m) return;
        GameManager* g = GameManager::Instance();
        if (g) g->SetIsWarnetOpen(true);
        m->EndPlayerInteraction();
        if (g) g->SetPlayerCanMove(false);
        m->TeleportPlayer(m->playerFreePos.Get());
        if (g) g->SetPlayerCanMove(true);
      },
      BEBAS_FADE_IN, BEBAS_FADE_OUT);
}

void PoliceSystemManager::TeleportPlayer(Transform* node) {
  GameManager* gm = GameManager::Instance();
  FirstPersonController* fpc = gm ? gm->playerFirstPersonController.Get() : nullptr;
  if (!node || !fpc) return;
  fpc->transform()->SetPosition(node->position());
  fpc->SetLookAngles(0, math::EulerAngles(node->rotation()).y);
}

NK_REGISTER_COMPONENT(PoliceSystemManager)

}  // namespace nk
