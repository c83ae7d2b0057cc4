// The build menu's selector: opening and closing, choosing, and what placing a menu item makes.
#include "building/object_selector.h"

#include "audio/audio_manager.h"
#include "building/build_item_container.h"
#include "building/builder_ui.h"
#include "building/object_placer.h"
#include "building/object_remover.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "player/player_script.h"
#include "shop/shop_instance.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void ObjectSelector::Reflect(TypeBuilder<ObjectSelector>& t) {
  t.Field("buildObjectList", &ObjectSelector::buildObjectList);
  t.Field("BuilderMenuTemplate", &ObjectSelector::BuilderMenuTemplate);
  t.Default("CollapseMenuKey", &ObjectSelector::CollapseMenuKey);
  t.Default("activeKey", &ObjectSelector::activeKey);
  t.Default("placedParent", &ObjectSelector::placedParent);
  t.Default("isActive", &ObjectSelector::isActive);
  t.ReadOnly("isOpen", [](const ObjectSelector* s) { return s->isOpen; });
  t.Method("Toggle", static_cast<void (ObjectSelector::*)(bool)>(&ObjectSelector::Toggle));
  t.Method("Enable", &ObjectSelector::Enable);
  t.Method("UseItem", &ObjectSelector::UseItem);
}

void ObjectSelector::Start() {
  if (!objPlacer) objPlacer = GetComponent<ObjectPlacer>();
  if (!player) player = GetComponent<PlayerScript>();
  if (ObjectPlacer* placer = objPlacer.Get()) {
    Ref<ObjectSelector> self(this);
    placer->menuRoad = [self](const BuildItem& item) -> GameObject* { return self ? self->CreatePlacedObject(item) : nullptr; };
  }
  if (!BuilderMenuTemplate) {
    Log::Error("ObjectSelector", "Missing BuilderMenuTemplate, please assign the menu template!");
    return;
  }
  if (!buildObjectList) {
    Log::Error("ObjectSelector", "Missing buildObjectList, please assign it!");
    return;
  }
  GameObject* menu = gameObject()->world()->Instantiate(BuilderMenuTemplate.Get());
  builderUI = menu ? menu->GetComponentInChildren<BuilderUI>(true) : nullptr;
  if (!builderUI) {
    Log::Error("ObjectSelector", "The menu template needs a component that implements IItemSelectionUI!");
    return;
  }
  builderUI->Populatemenu(buildObjectList.Get(), this);
  if (buildObjectList->items.empty()) {
    Log::Error("ObjectSelector", "Please add some some Items to list");
    return;
  }
  if (ObjectPlacer* placer = objPlacer.Get()) placer->SetObjectToPlace(buildObjectList->items[0].Get(), nullptr);
}

void ObjectSelector::OnDestroy() { SetMenuHoldsInput(false); }

int ObjectSelector::ItemCount() const { return buildObjectList ? static_cast<int>(buildObjectList->items.size()) : 0; }

BuildItem* ObjectSelector::ItemAt(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return buildObjectList->items[static_cast<size_t>(index)].Get();
}

bool ObjectSelector::CanOpenHere() const {
  PlayerScript* p = player.Get();
  if (!p) return true;
  // The hands' own road comes first: nothing held, the walking view, the game running.
  return !p->IsHolding() && !p->IsDisableFirstPerson && Time::timeScale() != 0;
}

std::vector<std::string> ObjectSelector::PassedActions() const {
  // The menu's own keys, removal mode (which closes it) and the pause.
  std::vector<std::string> pass{activeKey, CollapseMenuKey, "Pause"};
  if (auto* remover = GetComponent<ObjectRemover>()) pass.push_back(remover->Toggle_Key);
  return pass;
}

void ObjectSelector::Update() {
  PlayerScript* p = player.Get();
  // The pause menu ends every modal screen when it closes: an expanded menu takes the input back.
  if (holdingInput_ && Time::timeScale() != 0) {
    InputSystem& in = gameObject()->world()->Service<InputSystem>();
    if (!in.modal()) {
      in.BeginModal(PassedActions());
      if (p) p->DisableCursor(true);
    }
  }
  // Picking something up or leaving the walking view closes the menu; the hands keep the placer.
  if (isOpen && p && (p->IsHolding() || p->IsDisableFirstPerson)) {
    isOpen = false;
    ToggleUI(false);
    OnMenuToggle.Invoke(false);
    return;
  }
  if (Time::timeScale() == 0) return;
  if (!activeKey.empty() && Input::GetActionDown(activeKey) && isActive && (isOpen || CanOpenHere())) Toggle();
  if (!CollapseMenuKey.empty() && Input::GetActionDown(CollapseMenuKey) && isActive && isOpen && builderUI)
    builderUI->CollapseMenu();
}

void ObjectSelector::FixedUpdate() {
  if (!isOpen) return;
  if (ObjectPlacer* placer = objPlacer.Get()) placer->SetIsMouseNotOnUI(!isMouseOnUI());
}

bool ObjectSelector::isMouseOnUI() const {
  EventSystem* events = EventSystem::current();
  if (!events) {
    Log::Error("ObjectSelector", "Please create an eventSytem in the scene!");
    return true;
  }
  // Aiming through the screen's centre with the cursor captured, the pointer is nowhere.
  if (holdingInput_ || !player) return events->IsPointerOverGameObject();
  return false;
}

void ObjectSelector::Toggle(bool val) {
  isOpen = val;
  ToggleUI(val);
  if (ObjectPlacer* placer = objPlacer.Get()) {
    PlayerScript* p = player.Get();
    if (val) placer->SetEnabled(true);
    placer->Toggle(val);
    // The hands switch the placer off themselves when they hold nothing.
    if (!val && p && !p->IsHolding()) placer->SetEnabled(false);
  }
  OnMenuToggle.Invoke(val);
}

void ObjectSelector::Enable(bool val) {
  isActive = val;
  Toggle(false);
  if (ObjectPlacer* placer = objPlacer.Get()) {
    placer->isActive = val;
    placer->Toggle(false);
  }
}

void ObjectSelector::ToggleUI(bool val) {
  if (BuilderUI* ui = builderUI.Get()) ui->ToggleMenu(val);
  else Log::Error("ObjectSelector", "Missing UI for ObjectSelector!");
}

void ObjectSelector::ToggleUI() {
  if (BuilderUI* ui = builderUI.Get()) ui->ToggleMenu();
  else Log::Error("ObjectSelector", "Missing UI for ObjectSelector!");
}

void ObjectSelector::UseItem(int index) {
  BuildItem* item = ItemAt(index);
  if (!item) {
    Log::Error("ObjectSelector", "No item for index: " + std::to_string(index));
    return;
  }
  if (ObjectPlacer* placer = objPlacer.Get()) placer->SetObjectToPlaceAndCreateGhost(item);
  OnItemSelect.Invoke(index);
}

void ObjectSelector::CastOnCollapseEvent(bool val) {
  OnMenuCollapse.Invoke(val);
  SetMenuHoldsInput(isOpen && !val);
}

void ObjectSelector::SetMenuHoldsInput(bool hold) {
  if (hold == holdingInput_) return;
  holdingInput_ = hold;
  World* w = gameObject() ? gameObject()->world() : nullptr;
  if (!w) return;
  InputSystem& in = w->Service<InputSystem>();
  if (hold) in.BeginModal(PassedActions());
  else if (in.modal() && Time::timeScale() != 0) in.EndModal();
  if (PlayerScript* p = player.Get()) {
    p->DisableCursor(hold);
  } else {
    in.SetCursorLockState(hold ? CursorLockMode::None : CursorLockMode::Locked);
    in.SetCursorVisible(hold);
  }
}

ShopItemPC* ObjectSelector::ShopItemFor(const BuildItem& item) {
  ShopInstance* shop = ShopInstance::Instance();
  if (!shop) return nullptr;
  for (const auto& tab : shop->AllShopItems)
    for (const auto& entry : tab)
      if (entry && entry->ItemID() == item.id()) return entry.Get();
  return nullptr;
}

GameObject* ObjectSelector::CreatePlacedObject(const BuildItem& item) {
  if (!item.Template) return nullptr;
  World& world = *gameObject()->world();
  GameManager* gm = GameManager::Instance();
  Transform* parent = placedParent.Get();
  if (gm) {
    // In the café a menu item is bought as the shop sells it.
    ShopItemPC* sold = ShopItemFor(item);
    if (!sold) {
      Log::Warning("ObjectSelector", "'" + item.id() + "' is not sold in the shop");
      return nullptr;
    }
    int code = 0;
    if (!sold->CheckPurchase(code, std::vector<float>{gm->Money()})) {
      AudioManager::Play("duck");
      if (UIUtilityManager* ui = UIUtilityManager::Instance())
        ui->PopUpTextLanguage(ShopInstance::TEXT_NO_MONEY, ShopInstance::NO_MONEY_POPUP_DURATION);
      return nullptr;
    }
    gm->SetMoney(gm->Money() - sold->Price());
    AudioManager::Play("cash");
    parent = gm->WarnetItemParent.Get();
  }
  AudioManager::Play("place");
  return world.Instantiate(item.Template.Get(), transform()->position(), transform()->rotation(), parent);
}

NK_REGISTER_COMPONENT(ObjectSelector)

}  // namespace nk
