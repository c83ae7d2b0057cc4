// The computer set's parts: gathering them in the detection volume (one set per part),
// the checklist, registering and unregistering the PC, the bonus, a kicked or tipped chair.
#include <algorithm>
#include <functional>
#include <string>

#include "computers/billing_manager.h"
#include "computers/computer_set_script.h"
#include "computers/monitor_screen_script.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"

namespace nk {

namespace {
constexpr const char* CHAIR_TAG = "Chair";

// The part a collider belongs to: its body's object (a part may be built of child colliders).
GameObject* PartOf(Collider* c) {
  if (!c) return nullptr;
  if (Rigidbody* rb = c->attachedRigidbody()) return rb->gameObject();
  return c->gameObject();
}

bool Listed(const std::vector<Ref<Transform>>& list, const Transform* t) {
  return std::any_of(list.begin(), list.end(), [t](const Ref<Transform>& r) { return r.Get() == t; });
}

void Mark(const Transform* t, bool partOfSet) {
  if (!t) return;
  if (auto* p = t->gameObject()->GetComponent<PickablesScript>()) p->SetIsPartOfSet(partOfSet);
}

float BonusOf(const Transform* t) {
  auto* p = t ? t->gameObject()->GetComponent<PickablesScript>() : nullptr;
  return p && p->Shopitem ? p->Shopitem->Bonus() : 0.0f;
}

float BestBonus(const std::vector<Ref<Transform>>& list) {
  float best = 0;
  bool any = false;
  for (const auto& t : list) {
    float b = BonusOf(t.Get());
    if (!any || b > best) best = b;
    any = true;
  }
  return best;
}

// The switched-off screen's picture; null without a hub or that texture.
Texture* OffWallpaper(World& world) {
  GameManager* gm = GameManager::Instance();
  return gm ? world.Service<AssetDatabase>().FindAs<Texture>(gm->offWallpaper) : nullptr;
}

void ShowRow(Image* row, bool present) {
  if (!row) return;
  Transform* t = row->transform();
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!present);
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(present);
}
}  // namespace

// ---------------------------------------------------------------- gathering

void ComputerSetScript::OnTriggerEnter(Collider* other) {
  GameObject* part = PartOf(other);
  if (!part) return;
  std::vector<Ref<Transform>>* list = ListFor(part);
  if (!list) return;
  auto* pickable = part->GetComponent<PickablesScript>();
  // A part belongs to one set at a time: the first volume that claims it keeps it.
  if (!pickable || pickable->IsPartOfSet() || Listed(*list, part->transform())) return;
  list->push_back(part->transform());
  pickable->SetIsPartOfSet(true);
  if (list == &chair && chair.size() == 1) TakeSeatFrom(part->transform());
  CheckPCParts();
}

void ComputerSetScript::OnTriggerExit(Collider* other) {
  // A destroyed part leaves without a collider; its entry reads empty by now.
  if (!other) {
    DropDestroyedParts();
    return;
  }
  GameObject* part = PartOf(other);
  if (!part) return;
  Transform* t = part->transform();
  std::vector<Ref<Transform>>* list = ListFor(part);
  if (list == &chair) {
    RemoveChair(t);
    return;
  }
  if (!list || !Listed(*list, t)) return;
  if (list == &monitor)
    if (auto* screen = part->GetComponentInChildren<MonitorScreenScript>(true))
      if (Texture* off = OffWallpaper(*gameObject()->world())) screen->SetScreen({off});
  std::erase_if(*list, [t](const Ref<Transform>& r) { return r.Get() == t; });
  Mark(t, false);
  CheckPCParts();
}

void ComputerSetScript::DropDestroyedParts() {
  bool firstChairGone = !chair.empty() && !chair.front();
  size_t before = chair.size() + monitor.size() + keyboard.size() + tower.size() + mouse.size();
  for (auto* list : {&chair, &monitor, &keyboard, &tower, &mouse})
    std::erase_if(*list, [](const Ref<Transform>& r) { return !r; });
  size_t after = chair.size() + monitor.size() + keyboard.size() + tower.size() + mouse.size();
  if (before == after) return;
  if (firstChairGone) {
    // The seat is gone: the same as taking the first chair away.
    TakeSeatFrom(chair.empty() ? nullptr : chair.front().Get());
    SendPeopleAway(true);
  }
  CheckPCParts();
}

std::vector<Ref<Transform>>* ComputerSetScript::ListFor(const GameObject* part) {
  if (part->CompareTag(CHAIR_TAG)) return &chair;
  if (part->CompareTag("Monitor")) return &monitor;
  if (part->CompareTag("Keyboard")) return &keyboard;
  if (part->CompareTag("Tower")) return &tower;
  if (part->CompareTag("Mouse")) return &mouse;
  return nullptr;
}

void ComputerSetScript::TakeSeatFrom(Transform* firstChair) {
  Transform* t = firstChair;
  firstChairRB = t ? t->gameObject()->GetComponent<Rigidbody>() : nullptr;
  npcSittingPos = t ? t->Find("SitPosition") : nullptr;
  npcSMPSittingPos = t ? t->Find("BocahSMPSitPosition") : nullptr;
  bocahPos1 = t ? t->Find("BocahPos1") : nullptr;
  bocahPos2 = t ? t->Find("BocahPos2") : nullptr;
}

void ComputerSetScript::SendPeopleAway(bool thenStandby) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->IsLagiBerantem()) {
    // Only the fight's own pair can end it; everyone else is already gone.
    if (bocah1 && bocah2) SelesaiBerantem();
    return;
  }
  UsirCustomerBocah();
  if (thenStandby) SetState(PCState::Standby);
}

void ComputerSetScript::RemoveChair(Transform* chairToRemove) {
  if (!chairToRemove || !Listed(chair, chairToRemove)) return;
  bool wasFirst = chair.front().Get() == chairToRemove;
  std::erase_if(chair, [chairToRemove](const Ref<Transform>& r) { return r.Get() == chairToRemove; });
  Mark(chairToRemove, false);
  TakeSeatFrom(chair.empty() ? nullptr : chair.front().Get());
  if (wasFirst) SendPeopleAway(true);
  CheckPCParts();
}

void ComputerSetScript::TablePickedUp() {
  for (const auto& c : chair) Mark(c.Get(), false);
  chair.clear();
  firstChairRB = nullptr;
  if (Texture* off = OffWallpaper(*gameObject()->world())) SetMonitorScreen({off});
  for (auto* list : {&monitor, &keyboard, &tower, &mouse}) {
    for (const auto& p : *list) Mark(p.Get(), false);
    list->clear();
  }
  CheckPCParts();
}

// ---------------------------------------------------------------- registering

void ComputerSetScript::CheckPCParts() {
  ShowRow(chairImg.Get(), !chair.empty());
  ShowRow(monitorImg.Get(), !monitor.empty());
  ShowRow(keyboardImg.Get(), !keyboard.empty());
  ShowRow(towerImg.Get(), !tower.empty());
  ShowRow(mouseImg.Get(), !mouse.empty());
  GameManager* gm = GameManager::Instance();
  bool complete = !chair.empty() && !monitor.empty() && !keyboard.empty() && !tower.empty() && !mouse.empty();
  if (complete) {
    if (IsMade) return;
    if (canvas) canvas->SetActive(false);
    SetCanvasPos();
    if (gm) {
      gm->computers.push_back(this);
      gm->UpdateTableNumbers();
    }
    if (BillingManager* bm = BillingManager::Instance()) bm->CreatePC(this);
    IsMade = true;
    SetState(RegisteredIdleState());
    return;
  }
  if (canvas) canvas->SetActive(true);
  SetCanvasPos();
  SetState(PCState::NotReady);
  if (IsMade) RemovePC();
  IsMade = false;
  SendPeopleAway(false);
}

void ComputerSetScript::RemovePC() {
  if (IsMade) {
    GameManager* gm = GameManager::Instance();
    int index = IndexInComputers();
    // The billing entry shares the set's index, so it goes first.
    if (BillingManager* bm = BillingManager::Instance())
      if (index >= 0 && index < bm->Count()) bm->RemoveListBillingPC(index);
    if (gm) gm->RemoveComputer(this);
    SetCanvasTableNum(-1);
  }
  IsMade = false;
}

void ComputerSetScript::OnDestroy() {
  // A table that goes away with its PC takes the PC out of the lists, so the billing list and
  // the computers stay side by side.
  if (!IsMade) return;
  UsirCustomerBocah();
  RemovePC();
}

void ComputerSetScript::SetCanvasTableNum(int num) {
  if (tableNumCanvas.empty() || tableNumText.empty()) return;
  for (const auto& label : tableNumCanvas)
    if (label) label->SetActive(num != -1);
  if (num == -1) return;
  for (const auto& text : tableNumText)
    if (text) text->SetText(std::to_string(num));
}

void ComputerSetScript::SetCanvasPos() {
  if (!canvas || !canvas->activeSelf()) return;
  Transform* target = (!monitor.empty() || !tower.empty()) ? canvasHighPos.Get() : canvasLowPos.Get();
  if (!target) return;
  float y = target->localPosition().y;
  if (std::abs(canvas->transform()->localPosition().y - y) < 1e-4f) return;
  auto& tweens = gameObject()->world()->tweens();
  tweens.Cancel(canvas.Get());
  tweens.MoveLocalY(canvas.Get(), y, 0.1f).SetEase(Ease::InOutQuad);
}

// ---------------------------------------------------------------- bonus

void ComputerSetScript::HitungBonus() {
  Transform* table = transform()->parent();
  bonusMeja = BonusOf(table);
  bonusKursi = BestBonus(chair);
  bonusTower = BestBonus(tower);
  bonusKeyboard = BestBonus(keyboard);
  bonusMouse = BestBonus(mouse);
  std::vector<float> screens;
  for (const auto& m : monitor) screens.push_back(BonusOf(m.Get()));
  // Only the three best monitors count.
  std::sort(screens.begin(), screens.end(), std::greater<>());
  if (screens.size() > 3) screens.resize(3);
  bonusMonitor = 0;
  for (float b : screens) bonusMonitor += b;
  totalBonus = bonusMeja + bonusKursi + bonusMonitor + bonusTower + bonusKeyboard + bonusMouse;
}

void ComputerSetScript::ResetBonus() {
  bonusMeja = bonusKursi = bonusMonitor = bonusKeyboard = bonusTower = bonusMouse = 0;
  totalBonus = 0;
}

// ---------------------------------------------------------------- the first chair

void ComputerSetScript::FixedUpdate() {
  Rigidbody* rb = firstChairRB.Get();
  GameManager* gm = GameManager::Instance();
  if (!rb || !gm || chair.empty()) return;
  Vector3 v = rb->velocity();
  float threshold = gm->chairVelocityThreshold;
  if (glm::dot(v, v) > threshold * threshold) {
    // A customer whose chair is knocked away leaves without paying.
    if (_state == PCState::WaitBilling || _state == PCState::InUse) {
      UsirCustomerBocah();
      SetState(RegisteredIdleState());
    }
  } else if (v == Vector3(0, 0, 0) && rb->transform()->up().y < gm->chairMiringThreshold) {
    RemoveChair(chair.front().Get());
  }
}

}  // namespace nk
