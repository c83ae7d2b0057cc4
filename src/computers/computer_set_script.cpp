// The computer set's state machine: calling a customer, the proposal and the billing, pay or
// run-away at the end, watching and fighting children, and sending people away.
#include "computers/computer_set_script.h"

#include <string>

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/npc_canvas_script.h"
#include "computers/billing_manager.h"
#include "computers/monitor_screen_script.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace nk {

namespace {
// Draws of the sets (run-away, children, teacher) come from their own stream.
RandomStream& Draws() { return Random::Stream("computers"); }

bool IsDay(const GameManager* gm) { return !(gm && gm->dayNightManager && gm->dayNightManager->IsNight()); }

std::vector<Texture*> Wallpapers(World& world, const std::vector<std::string>& ids) {
  std::vector<Texture*> out;
  auto& db = world.Service<AssetDatabase>();
  for (const auto& id : ids) {
    if (id.empty()) continue;
    if (auto* t = db.FindAs<Texture>(id)) out.push_back(t);
    else Log::Warning("ComputerSetScript", "no wallpaper texture '" + id + "'");
  }
  return out;
}
}  // namespace

void ComputerSetScript::Reflect(TypeBuilder<ComputerSetScript>& t) {
  t.Field("canvas", &ComputerSetScript::canvas);
  t.Field("canvasLowPos", &ComputerSetScript::canvasLowPos);
  t.Field("canvasHighPos", &ComputerSetScript::canvasHighPos);
  t.Field("tableNumCanvas", &ComputerSetScript::tableNumCanvas);
  t.Field("tableNumText", &ComputerSetScript::tableNumText);
  t.Field("berantemEffectTemplate", &ComputerSetScript::berantemEffectTemplate);
  t.Field("chairImg", &ComputerSetScript::chairImg);
  t.Field("towerImg", &ComputerSetScript::towerImg);
  t.Field("monitorImg", &ComputerSetScript::monitorImg);
  t.Field("keyboardImg", &ComputerSetScript::keyboardImg);
  t.Field("mouseImg", &ComputerSetScript::mouseImg);
  t.Property("State", &ComputerSetScript::State, &ComputerSetScript::SetState);
  t.ReadOnly("PCNumber", &ComputerSetScript::PCNumber);
  t.ReadOnly("IsMade", [](const ComputerSetScript* s) { return s->IsMade; });
  t.ReadOnly("totalBonus", [](const ComputerSetScript* s) { return s->totalBonus; });
  t.ReadOnly("timer", [](const ComputerSetScript* s) { return s->timer; });
  t.ReadOnly("billingDuration", [](const ComputerSetScript* s) { return s->billingDuration; });
  t.Method("AcceptBilling", &ComputerSetScript::AcceptBilling);
  t.Method("RejectBilling", &ComputerSetScript::RejectBilling);
  t.Method("UsirCustomerBocah", &ComputerSetScript::UsirCustomerBocah);
  t.Method("TablePickedUp", &ComputerSetScript::TablePickedUp);
  t.Method("SelesaiBerantem", &ComputerSetScript::SelesaiBerantem);
}

// ---------------------------------------------------------------- states

void ComputerSetScript::SetState(PCState value) {
  _state = value;
  GameManager* gm = GameManager::Instance();
  if (value != PCState::NotReady && gm) {
    BillingManager* bm = BillingManager::Instance();
    int index = IndexInComputers();
    if (bm && bm->Count() == static_cast<int>(gm->computers.size()) && index >= 0) bm->SetBillingState(index, value);
  }
  if (value == PCState::Standby && gm) callCustomerDur = gm->GetCustomerCallDur();
  World& world = *gameObject()->world();
  switch (value) {
    case PCState::NotReady:
    case PCState::Standby:
    case PCState::MatiListrik:
      if (gm) SetMonitorScreen(Wallpapers(world, {gm->offWallpaper}));
      ResetBonus();
      break;
    case PCState::WaitBilling:
      if (gm) SetMonitorScreen(Wallpapers(world, {gm->waitBillingWallpaper}));
      break;
    case PCState::InUse:
      if (gm) SetMonitorScreen(Wallpapers(world, gm->inUseWallpaper));
      break;
    case PCState::Reserved:
      // Every PC waits out a fight with nobody at it: nothing is played on it meanwhile.
      if (gm && gm->IsLagiBerantem()) SetMonitorScreen(Wallpapers(world, {gm->offWallpaper}));
      break;
  }
  timer = 0;
  timerBerantem = 0;
}

PCState ComputerSetScript::RegisteredIdleState() const {
  GameManager* gm = GameManager::Instance();
  return gm && (gm->IsMatiLampu() || gm->IsLagiBerantem()) ? PCState::MatiListrik : PCState::Standby;
}

int ComputerSetScript::IndexInComputers() const {
  GameManager* gm = GameManager::Instance();
  if (!gm) return -1;
  for (size_t i = 0; i < gm->computers.size(); ++i)
    if (gm->computers[i].Get() == this) return static_cast<int>(i);
  return -1;
}

int ComputerSetScript::PCNumber() const { return IsMade ? IndexInComputers() + 1 : 0; }

void ComputerSetScript::SetMonitorScreen(const std::vector<Texture*>& images) {
  for (const auto& m : monitor)
    if (m)
      if (auto* screen = m->gameObject()->GetComponentInChildren<MonitorScreenScript>(true)) screen->SetScreen(images);
}

// ---------------------------------------------------------------- frame

void ComputerSetScript::Awake() {
  if (canvas) rectCanvas = canvas->GetComponent<RectTransform>();
}

void ComputerSetScript::Update() {
  if (canvas && canvas->activeSelf()) NPCCanvasScript::FaceCamera(canvas->transform(), mainCam);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  float dt = Time::deltaTime();
  switch (_state) {
    case PCState::Standby: {
      if (!gm->IsWarnetOpen()) break;
      timer += dt;
      if (timer < callCustomerDur) break;
      CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
      GameObject* go = spawner ? spawner->SpawnCustomer(npcSittingPos.Get(), npcSMPSittingPos.Get(), this) : nullptr;
      customer = go ? go->GetComponent<CustomerNPCScript>() : nullptr;
      if (!customer) {
        // Without anyone to come, stay free and try again after a new countdown.
        if (!warnedNoCustomer_) Log::Warning("ComputerSetScript", "PC " + std::to_string(PCNumber()) + ": no customer came");
        warnedNoCustomer_ = true;
        SetState(PCState::Standby);
        break;
      }
      SetState(PCState::Reserved);
      break;
    }
    case PCState::Reserved:
      if (HostsFight()) RemindOfFight(dt);
      [[fallthrough]];
    case PCState::WaitBilling:
      // A customer that vanished on the way (or while waiting) must not hold the set forever;
      // during a fight every set waits without one.
      if (!customer && (_state == PCState::WaitBilling || !gm->IsLagiBerantem())) {
        Log::Info("ComputerSetScript", "PC " + std::to_string(PCNumber()) + ": its customer is gone");
        SendChildrenAway(false);
        SetState(PCState::Standby);
      }
      break;
    case PCState::InUse:
      UpdateInUse(dt);
      break;
    default:
      break;
  }
}

void ComputerSetScript::UpdateInUse(float dt) {
  GameManager* gm = GameManager::Instance();
  timer += dt;
  if (timer >= billingDuration) {
    if (customer && !customer->isSultan && customer->percentageChanceKabur > static_cast<float>(Draws().Range(1, 100)))
      customer->Kabur(billingDuration, totalBonus);
    else
      CustomerBayar();
    SetState(PCState::Standby);
    customer = nullptr;
    SendChildrenAway(false);
    return;
  }
  // A lone child watching from the first place makes the customer angry in time.
  if (bocah1 && !bocah2 && bocah1->state == CustomerState::OnPC) {
    timerMarahDitonton += dt;
    if (timerMarahDitonton >= gm->delayDitontonSampeMarah && customer) customer->SetAngry(true);
  }
  if (bocah1 && bocah2 && bocah1->state == CustomerState::OnPC && bocah2->state == CustomerState::OnPC) {
    timerBerantem += dt;
    if (timerBerantem >= gm->delayBocahBerantem) StartFight();
  }
}

// ---------------------------------------------------------------- billing

void ComputerSetScript::CallBilling(float duration) {
  // Only the customer this set is waiting for proposes, and only to a complete set.
  if (!IsMade || _state != PCState::Reserved) {
    Log::Warning("ComputerSetScript", "a billing was proposed to PC " + std::to_string(PCNumber()) + " in state " +
                                          *EnumInfoOf<PCState>().NameOf(static_cast<int>(_state)));
    return;
  }
  HitungBonus();
  billingDuration = duration;
  if (BillingManager* bm = BillingManager::Instance())
    bm->SetBillingProposal(IndexInComputers(), billingDuration, totalBonus, customer && customer->isSultan);
  SetState(PCState::WaitBilling);
}

void ComputerSetScript::AcceptBilling() {
  if (_state != PCState::WaitBilling) return;
  SetState(PCState::InUse);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  int r = Draws().Range(1, 100);
  float n = gm->percentageChanceSpawnBocahNonton, b = gm->percentageChanceSpawnBocahBerantem;
  bool day = IsDay(gm);
  float rf = static_cast<float>(r);
  if (rf <= n && day) {
    if (spawner && spawner->currBocahSDSpawned < spawner->bocahSDMaxSpawnLimit) {
      Transform* spot = Draws().Range(0, 2) == 1 ? bocahPos2.Get() : bocahPos1.Get();
      GameObject* kid = spawner->SpawnBocahNonton(spot, this);
      bocah1 = kid ? kid->GetComponent<BocahNPCScript>() : nullptr;
    }
  } else if (rf > n && rf <= n + b && day) {
    if (spawner && spawner->currBocahSDSpawned < spawner->bocahSDMaxSpawnLimit - 1) {
      GameObject* kid = spawner->SpawnBocahNonton(bocahPos1.Get(), this);
      bocah1 = kid ? kid->GetComponent<BocahNPCScript>() : nullptr;
      Ref<ComputerSetScript> self(this);
      Ref<CustomerNPCScript> forCustomer = customer;
      gameObject()->world()->tweens().DelayedCall(gameObject(), 1.0f, [self, forCustomer] {
        if (self) self->SpawnSecondChild(forCustomer);
      });
    }
  }
  if (customer && customer->isBocahSMP && day) {
    int g = Draws().Range(0, 100);
    if (spawner && gm->guruSpawnShance >= static_cast<float>(g)) spawner->SpawnGuru(customer->transform(), this);
  }
  if (gm->IsInternetMati() && customer) customer->SetAngry(true);
}

void ComputerSetScript::SpawnSecondChild(Ref<CustomerNPCScript> forCustomer) {
  // A second child joins only the billing it was called for: a set freed in the meantime, or a
  // set without its second standing point, gets nobody.
  if (_state != PCState::InUse || !customer || customer != forCustomer || bocah2 || !bocahPos2) return;
  GameManager* gm = GameManager::Instance();
  CustomerNPCSpawner* spawner = gm ? gm->customerSpawner.Get() : nullptr;
  if (!spawner) return;
  GameObject* kid = spawner->SpawnBocahNonton(bocahPos2.Get(), this);
  bocah2 = kid ? kid->GetComponent<BocahNPCScript>() : nullptr;
}

void ComputerSetScript::RejectBilling() {
  // A late press (the billing already running) must not send a paying customer away.
  if (_state != PCState::WaitBilling) return;
  SetState(PCState::Standby);
  UsirCustomerBocah();
}

void ComputerSetScript::CustomerBayar() {
  GameManager* gm = GameManager::Instance();
  if (!customer || !gm) return;
  float amount = gm->PayBilling(billingDuration, totalBonus, customer->isAngry, customer->isSultan);
  customer->SetReactionBayar(amount);
  customer->Exit();
}

// ---------------------------------------------------------------- sending people away

void ComputerSetScript::SendChildrenAway(bool running) {
  GameManager* gm = GameManager::Instance();
  bool fightHere = gm && gm->IsLagiBerantem() && bocah1 && bocah2 && bocah1->state == CustomerState::Berantem &&
                   bocah2->state == CustomerState::Berantem;
  DropChildren(running);
  if (!fightHere) return;
  // The fighters are gone, so their fight is over; whoever sent them decides the sets' states.
  StopFightEffect();
  gm->SetIsLagiBerantem(false);
}

void ComputerSetScript::DropChildren(bool running) {
  for (Ref<BocahNPCScript>* slot : {&bocah1, &bocah2}) {
    if (BocahNPCScript* kid = slot->Get()) running ? kid->Kabur() : kid->Exit();
    *slot = nullptr;
  }
}

void ComputerSetScript::SendAway(Leaving customerLeaves, Leaving childrenLeave, bool keepChildren) {
  if (CustomerNPCScript* c = customer.Get()) customerLeaves == Leaving::Run ? c->Kabur() : c->Exit();
  customer = nullptr;
  if (!keepChildren) SendChildrenAway(childrenLeave == Leaving::Run);
}

void ComputerSetScript::UsirCustomerBocah() { SendAway(Leaving::Walk, Leaving::Walk); }

void ComputerSetScript::MatiListrik() {
  SetState(PCState::MatiListrik);
  UsirCustomerBocah();
}

bool ComputerSetScript::BocahSMPKabur(GameObject* bocah) {
  bool caught = false;
  if (customer && bocah && customer->gameObject() == bocah) {
    customer->Kabur();
    SetState(PCState::Standby);
    customer = nullptr;
    caught = true;
  }
  SendChildrenAway(false);
  return caught;
}

void ComputerSetScript::RemoveBocahDitonjok(BocahNPCScript* bocah) {
  if (bocah && bocah1.Get() == bocah) bocah1 = nullptr;
  else if (bocah && bocah2.Get() == bocah) bocah2 = nullptr;
  GameManager* gm = GameManager::Instance();
  if (customer && customer->isAngry && gm && !gm->IsInternetMati()) customer->SetAngry(false);
}

void ComputerSetScript::SelesaiBerantem() {
  DropChildren(true);
  if (GameManager* gm = GameManager::Instance()) gm->SelesaiBerantem();
  StopFightEffect();
}

void ComputerSetScript::StopFightEffect() {
  Transform* fx = berantemParticles.Get();
  if (!fx) return;
  if (auto* sound = fx->gameObject()->GetComponent<AudioSource>()) sound->Stop();
  // Its sign goes at once; the rest decides itself what happens once stopped (its stop action).
  for (Canvas* sign : fx->gameObject()->GetComponentsInChildren<Canvas>(true)) sign->gameObject()->SetActive(false);
  for (ParticleSystem* ps : fx->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(false);
  berantemParticles = nullptr;
}

NK_REGISTER_COMPONENT(ComputerSetScript)

}  // namespace nk
