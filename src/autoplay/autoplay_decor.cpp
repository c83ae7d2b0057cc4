// The bot's decorating, once the café is doing well: a can of paint bought at a rack and thrown
// at a wall of the room, and a poster hung on the back wall from the build menu.
#include <string>

#include "autoplay/autoplay_operator.h"
#include "building/builder_object_ui.h"
#include "building/builder_ui.h"
#include "building/object_placer.h"
#include "building/object_selector.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "core/paint_data_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "player/player_script.h"
#include "shop/paint_can_script.h"
#include "shop/paint_rack_script.h"

namespace nk {

namespace {
// Rich enough that a can and a poster cost nothing the café needs: three sets built and this much
// money over.
constexpr int DECORATE_AFTER_SETS = 3;
constexpr float DECORATE_MONEY = 60000;
// Where the bot paints (the room's right wall) and hangs its poster (the back wall), and where
// it stands for each.
const Vector3 PAINT_FROM{5.4f, 0, 6.0f}, PAINT_AT{8.1f, 1.5f, 6.0f};
const Vector3 POSTER_FROM{6.0f, 0, 9.9f}, POSTER_AT{6.0f, 1.7f, 12.0f};
}  // namespace

bool AutoplayOperator::WantsToDecorate() {
  GameManager* gm = gm_.Get();
  if (!gm || decorStage_ >= 2 || slot_ || bought_) return false;
  // The places it paints and hangs from are the players' café's; a café without its paint corner
  // (the test café) is not decorated.
  if (gameObject()->world()->FindObjectsOfType<PaintRackScript>().empty()) return false;
  return static_cast<int>(built_.size()) >= DECORATE_AFTER_SETS && gm->Money() >= DECORATE_MONEY;
}

Routine AutoplayOperator::Decorate() {
  Ref<PlayerScript> p = player_;
  co_await LeaveInteraction();
  if (decorStage_ == 0) {
    decorStage_ = 1;
    co_await PaintAWall();
  } else {
    decorStage_ = 2;
    co_await HangAPoster();
  }
}

Routine AutoplayOperator::PaintAWall() {
  Ref<PlayerScript> p = player_;
  World& world = *gameObject()->world();
  PaintRackScript* rack = nullptr;
  for (PaintRackScript* r : world.FindObjectsOfType<PaintRackScript>())
    if (!r->_isRandom && r->data) rack = r;
  if (!rack || !p) co_return;
  Ref<PaintRackScript> shelf(rack);
  doing_ = "buying paint";
  Vector3 front = rack->transform()->position() + rack->transform()->right() * 1.1f;
  co_await WalkTo(front, 0.2f);
  if (!shelf || !p) co_return;
  Face(shelf->transform()->position() + Vector3(0, 1.2f, 0));
  co_await NextFrame();
  co_await Tap("Interact");
  Ref<GameObject> can = shelf ? shelf->LastDelivered() : nullptr;
  if (!can) co_return;
  co_await Fetch(can);
  if (!p || !can || p->heldObj.Get() != can.Get()) co_return;
  doing_ = "painting a wall";
  co_await WalkTo(PAINT_FROM, 0.2f);
  Face(PAINT_AT);
  for (int i = 0; i < 4; ++i) co_await NextFrame();
  co_await Tap("Throw");
  for (int i = 0; i < 180 && can; ++i) co_await NextFrame();
  Log::Info("autoplay", can ? "the paint can missed the wall" : "painted the right wall");
}

Routine AutoplayOperator::HangAPoster() {
  Ref<PlayerScript> p = player_;
  Ref<ObjectSelector> menu(p ? p->GetComponent<ObjectSelector>() : nullptr);
  if (!menu || !menu->builderUI) co_return;
  doing_ = "hanging a poster";
  co_await WalkTo(POSTER_FROM, 0.2f);
  if (!menu || !p) co_return;
  if (!menu->isOpen) co_await Tap("BuildMenu");
  if (!menu || !menu->isOpen) co_return;
  // A click on the poster's button, which also folds the menu away.
  std::vector<BuilderObjectUI*> buttons = menu->builderUI->Buttons();
  for (int i = 0; i < menu->ItemCount() && i < static_cast<int>(buttons.size()); ++i)
    if (menu->ItemAt(i)->id() == "dekor-poster") {
      menu->UseItem(i);
      menu->builderUI->SetSelectedItem(buttons[static_cast<size_t>(i)], true);
    }
  Face(POSTER_AT);
  for (int i = 0; i < 6; ++i) co_await NextFrame();
  ObjectPlacer* placer = p ? p->objPlacerScript.Get() : nullptr;
  GameManager* gm = gm_.Get();
  float before = gm ? gm->Money() : 0;
  if (placer && placer->isOnSurface && !placer->isGhostColliding) co_await Tap("Place");
  bool hung = gm && gm->Money() < before;
  if (menu && menu->isOpen) co_await Tap("BuildMenu");
  Log::Info("autoplay", hung ? "hung a poster on the back wall"
                             : std::string("found no place for a poster: ") +
                                   (!placer ? "no placer" : !placer->isOnSurface ? "no wall in reach" : "something in the way"));
}

}  // namespace nk
