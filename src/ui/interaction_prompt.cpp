// What the player can do now, in words, above the hands.
#include "ui/interaction_prompt.h"

#include "activities/on_trigger_enter_op_warnet_screen.h"
#include "building/builder_ui.h"
#include "activities/talk_prompt.h"
#include "building/object_placer.h"
#include "building/object_remover.h"
#include "building/object_selector.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "player/pickables_script.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/paint_can_script.h"
#include "shop/paint_rack_script.h"
#include "ui/binding_prompt.h"
#include "ui/language_text.h"

namespace nk {

namespace {
using Pair = std::vector<std::string>;
const Pair PICK_UP{"{Interact}: pick up", "{Interact}: ambil"};
const Pair PUNCH{"{Punch}: punch", "{Punch}: pukul"};
const Pair USE_DESK{"{Interact}: use the operator's PC", "{Interact}: pakai PC operator"};
const Pair OPEN_BOX{"{Interact}: open the electricity box", "{Interact}: buka kotak listrik"};
const Pair USE{"{Interact}: use", "{Interact}: pakai"};
const Pair PLACE{"{Place}: place   {RotatePos} / {RotateNeg}: turn   {Throw}: throw",
                 "{Place}: taruh   {RotatePos} / {RotateNeg}: putar   {Throw}: lempar"};
const Pair BLOCKED{"Something is in the way   {RotatePos} / {RotateNeg}: turn   {Throw}: throw",
                   "Terhalang   {RotatePos} / {RotateNeg}: putar   {Throw}: lempar"};
const Pair AIM_FLOOR{"Aim at the floor to put it down   {Throw}: throw",
                     "Arahkan ke lantai untuk menaruh   {Throw}: lempar"};
const Pair AIM_FLOOR_OR_TABLE{"Aim at the floor or a table to put it down   {Throw}: throw",
                              "Arahkan ke lantai atau meja untuk menaruh   {Throw}: lempar"};
const Pair AIM_WALL{"Aim at a wall to hang it   {Throw}: throw", "Arahkan ke dinding untuk memasang   {Throw}: lempar"};
const Pair THROW_PAINT{"{Throw}: throw at a wall to paint it   {Place}: put down",
                       "{Throw}: lempar ke dinding untuk mengecat   {Place}: taruh"};
const Pair THROW_PAINT_ONLY{"{Throw}: throw at a wall to paint it", "{Throw}: lempar ke dinding untuk mengecat"};
const Pair BUY_PAINT{"{Interact}: buy a can of paint", "{Interact}: beli sekaleng cat"};
const Pair FREE_PAINT{"{Interact}: a free can of paint for an ad", "{Interact}: cat gratis dengan iklan"};
const Pair BUILD_PLACE{"{Place}: buy and place   {RotatePos} / {RotateNeg}: turn   {CollapseMenu}: menu   {BuildMenu}: close",
                       "{Place}: beli dan taruh   {RotatePos} / {RotateNeg}: putar   {CollapseMenu}: menu   {BuildMenu}: tutup"};
const Pair BUILD_AIM{"Aim where it goes   {CollapseMenu}: menu   {BuildMenu}: close",
                     "Arahkan ke tempatnya   {CollapseMenu}: menu   {BuildMenu}: tutup"};
const Pair REMOVE_AIM{"Aim at a placed item to remove it   {RemoveMode}: stop removing",
                      "Arahkan ke barang untuk membuangnya   {RemoveMode}: selesai"};
const Pair REMOVE{"{RemoveObject}: remove it (no refund)   {RemoveMode}: stop removing",
                  "{RemoveObject}: buang (tanpa uang kembali)   {RemoveMode}: selesai"};
}  // namespace

void InteractionPrompt::Reflect(TypeBuilder<InteractionPrompt>& t) {
  t.Field("panel", &InteractionPrompt::panel);
  t.Field("text", &InteractionPrompt::text);
  t.Default("padding", &InteractionPrompt::padding);
}

std::vector<std::string> InteractionPrompt::PromptFor(PlayerScript* p) const {
  if (!p || Time::timeScale() == 0 || p->IsDisableFirstPerson) return {};
  // A cutscene has the screen: its lines, not the controls.
  if (GameManager* gm = GameManager::Instance(); gm && gm->inCutscene) return {};
  if (p->heldObj) {
    ObjectPlacer* placer = p->objPlacerScript.Get();
    // Still on its way into the hands: the ghost comes with the first prompt.
    if (!placer || !placer->enabled() || !placer->canPlace || !p->canThrow) return {};
    // A can is for throwing at a wall; putting it down comes second.
    if (p->heldObj->GetComponent<PaintCanScript>())
      return placer->isOnSurface && !placer->isGhostColliding ? THROW_PAINT : THROW_PAINT_ONLY;
    if (!placer->isOnSurface) {
      const BuildItem* item = placer->objectToPlace.Get();
      if (item && item->isWallObject) return AIM_WALL;
      if (item && item->notPlaceableOnTable) return AIM_FLOOR;
      return AIM_FLOOR_OR_TABLE;
    }
    return placer->isGhostColliding ? BLOCKED : PLACE;
  }
  if (auto* remover = p->GetComponent<ObjectRemover>(); remover && remover->isEnabled)
    return remover->selected_object ? REMOVE : REMOVE_AIM;
  if (auto* selector = p->GetComponent<ObjectSelector>(); selector && selector->isOpen) {
    // The expanded menu speaks for itself (and covers the prompt's place on a narrow screen).
    if (selector->builderUI && !selector->builderUI->isCollapsed()) return {};
    ObjectPlacer* placer = p->objPlacerScript.Get();
    bool free = placer && placer->canPlace && placer->isOnSurface && !placer->isGhostColliding;
    return free ? BUILD_PLACE : BUILD_AIM;
  }
  if (PlayerInteractScript* zones = p->GetPlayerInteractScript(); zones && zones->CurrentTriggerEvent()) {
    ITriggerEvent* zone = zones->CurrentTriggerEvent();
    if (dynamic_cast<OnTriggerEnterOPWarnetScreen*>(zone)) return USE_DESK;
    if (auto* box = dynamic_cast<OnTriggerEnterElectricBox*>(zone)) return box->CanOpen() ? OPEN_BOX : Pair{};
    if (auto* talk = dynamic_cast<ITalkPrompt*>(zone)) return talk->TalkPrompt();
    return USE;
  }
  if (!p->CastAimRay()) return {};
  GameObject* struck = p->hit.gameObject();
  if (!struck) return {};
  int layer = struck->layer();
  if (layer == Layers::NameToLayer(PlayerScript::PICKABLES_LAYER) && struck->GetComponent<PickablesScript>())
    return PICK_UP;
  if (auto* rack = struck->GetComponentInParent<PaintRackScript>()) return rack->_isRandom ? FREE_PAINT : BUY_PAINT;
  if (layer == Layers::NameToLayer(PlayerScript::NPC_LAYER)) return PUNCH;
  return {};
}

void InteractionPrompt::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  std::vector<std::string> templates = PromptFor(gm ? gm->playerScript.Get() : nullptr);
  LanguageText* label = text.Get();
  if (!label) return;
  const InputSystem& in = gameObject()->world()->Service<InputSystem>();
  bool pad = in.gamepadConnected();
  std::vector<std::string> filled;
  for (size_t i = 0; i < templates.size(); ++i)
    filled.push_back(BindingPrompt::Format(in, templates[i], pad, static_cast<Language>(i)));
  if (GameObject* back = panel.Get(); back && back->activeSelf() != !filled.empty()) back->SetActive(!filled.empty());
  if (filled != shown_) {
    shown_ = filled;
    if (filled.empty()) return;
    label->stringText = filled;
    label->UpdateCurrentLanguage();
  }
  // Sized each frame: a language switch changes the width without changing the prompt.
  if (GameObject* back = panel.Get(); back && !filled.empty()) {
    RectTransform* rt = RectTransform::Of(back);
    rt->SetSizeDelta({label->preferredWidth() + 2 * padding, rt->sizeDelta.y});
  }
}

NK_REGISTER_COMPONENT(InteractionPrompt)

}  // namespace nk
