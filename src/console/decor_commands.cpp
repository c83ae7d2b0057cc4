// Console commands of the decorations: paint, poster, build and door.
#include <string>

#include "building/builder_ui.h"
#include "building/object_placer.h"
#include "building/object_remover.h"
#include "building/object_selector.h"
#include "console/command_text.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "core/paint_data_item.h"
#include "persistence/save_load_data_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "player/player_script.h"
#include "shop/paint_can_script.h"
#include "shop/paint_rack_script.h"
#include "shop/paintable_wall_script.h"
#include "shop/pintu_warnet_musang_script.h"
#include "shop/poster_controller.h"
#include "shop/wall_manager.h"

namespace nk {
namespace {

using command_text::Amount;
using command_text::Point;

// "sky", "paint-sky" or the paint's name name one paint.
bool PaintMatches(const PaintDataItem* p, const std::string& word) {
  return p && (p->ItemID() == word || p->ItemID() == "paint-" + word || p->ItemName() == word);
}

std::string PathOf(const GameObject* go) {
  std::string path = go->name();
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

void PaintCommand(Console& c, const Console::Args& a) {
  World& world = World::Current();
  GameManager* gm = GameManager::Instance();
  if (a.size() == 1 && a[0] == "walls") {
    WallManager* walls = gm ? gm->GetComponent<WallManager>() : nullptr;
    if (!walls) return c.Error("no paintable walls in this scene");
    for (const auto& w : walls->_walls)
      if (w) c.Print("wall " + w->WallID() + " paint " + w->appliedPaintID);
    return;
  }
  if (a.size() == 1 && a[0] == "cans") {
    int n = 0;
    if (gm && gm->WarnetItemParent)
      for (Transform* child : gm->WarnetItemParent->children())
        if (auto* can = child->gameObject()->GetComponent<PaintCanScript>())
          c.Print("can " + std::to_string(++n) + " " + can->PaintID() + " at " + Point(child->position()));
    if (n == 0) c.Print("no paint cans");
    return;
  }
  if (a.size() != 1) return c.Error("usage: paint COLOR|free|walls|cans");
  for (PaintRackScript* rack : world.FindObjectsOfType<PaintRackScript>()) {
    bool wanted = a[0] == "free" ? rack->_isRandom : !rack->_isRandom && PaintMatches(rack->data.Get(), a[0]);
    if (!wanted) continue;
    rack->InteractPaint();
    GameObject* can = rack->LastDelivered();
    auto* script = can ? can->GetComponent<PaintCanScript>() : nullptr;
    std::string money = gm ? " money " + Amount(gm->Money()) : "";
    if (!script) return c.Print("no can from " + rack->gameObject()->name() + money);
    return c.Print("can " + script->PaintID() + " at " + Point(can->transform()->position()) + money);
  }
  c.Error("no rack sells '" + a[0] + "'");
}

void PosterCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->WarnetItemParent) return c.Error("no café in this scene");
  std::vector<PosterController*> posters;
  for (Transform* child : gm->WarnetItemParent->children())
    if (auto* p = child->gameObject()->GetComponent<PosterController>()) posters.push_back(p);
  if (a.size() == 1 && a[0] == "list") {
    if (posters.empty()) return c.Print("no posters");
    for (size_t i = 0; i < posters.size(); ++i) {
      PosterController* p = posters[i];
      c.Print("poster " + std::to_string(i + 1) + " " + p->PosterID() + (p->ShownTexture() ? "" : " (no picture)") +
              (p->IsSpecial() ? " special" : "") + " at " + Point(p->transform()->position()));
    }
    return;
  }
  int n = 0;
  if (a.size() == 3 && a[0] == "set" && c.ReadInt(a[1], "N", 1, static_cast<long long>(posters.size()), n)) {
    posters[static_cast<size_t>(n - 1)]->SetPosterID(a[2]);
    return c.Print("poster " + a[1] + " " + a[2] + (posters[static_cast<size_t>(n - 1)]->ShownTexture() ? "" : " (no picture)"));
  }
  if (a.size() != 3 || a[0] != "set") c.Error("usage: poster list|set N ID");
}

void BuildCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  World& world = World::Current();
  auto selectors = world.FindObjectsOfType<ObjectSelector>();
  auto removers = world.FindObjectsOfType<ObjectRemover>();
  ObjectSelector* s = selectors.empty() ? nullptr : selectors[0];
  ObjectRemover* r = removers.empty() ? nullptr : removers[0];
  if (!s) return c.Error("no build menu in this scene");
  auto status = [&] {
    ObjectPlacer* p = s->objPlacer.Get();
    BuildItem* item = p ? p->objectToPlace.Get() : nullptr;
    std::string line = std::string("build menu ") + (s->isOpen ? "open" : "closed");
    if (BuilderUI* ui = s->builderUI.Get()) line += ui->isCollapsed() ? " collapsed" : " expanded";
    line += std::string(" item ") + (item ? item->id() : "none");
    line += std::string(" ghost ") + (p && p->canPlace && p->GhostObject() ? (p->isOnSurface ? (p->isGhostColliding ? "blocked" : "free") : "no-surface") : "none");
    line += std::string(" remove ") + (r && r->isEnabled ? "on" : "off");
    if (r && r->selected_object) line += " selected " + PathOf(r->selected_object.Get());
    if (gm) line += " money " + Amount(gm->Money());
    c.Print(line);
  };
  if (a.size() == 1 && a[0] == "menu") {
    if (!s->isOpen && gm && gm->playerScript && gm->playerScript->IsHolding()) return c.Error("the hands hold something");
    s->Toggle();
    return status();
  }
  if (a.size() == 1 && a[0] == "collapse") {
    if (!s->isOpen || !s->builderUI) return c.Error("the build menu is closed");
    s->builderUI->CollapseMenu();
    return status();
  }
  if (a.size() == 2 && a[0] == "pick") {
    for (int i = 0; i < s->ItemCount(); ++i) {
      if (s->ItemAt(i)->id() != a[1]) continue;
      if (!s->isOpen) s->Toggle(true);
      // As a click on the item's button does: choose it and light its button.
      if (BuilderUI* ui = s->builderUI.Get(); ui && i < static_cast<int>(ui->Buttons().size())) {
        s->UseItem(i);
        // A folded menu shows no buttons to click: the choice leaves it folded.
        ui->SetSelectedItem(ui->Buttons()[static_cast<size_t>(i)], !ui->isCollapsed());
      } else {
        s->UseItem(i);
      }
      return status();
    }
    return c.Error("the build menu has no '" + a[1] + "'");
  }
  if (a.size() == 1 && a[0] == "place") {
    ObjectPlacer* p = s->objPlacer.Get();
    if (!p || !p->canPlace) return c.Error("no ghost to place");
    // A placement swaps the ghost for a new one.
    GameObject* before = p->GhostObject();
    p->PlaceGhostObject();
    c.Print(p->GhostObject() != before ? "placed" : "not placed");
    return status();
  }
  if (a.size() == 1 && a[0] == "remove") {
    if (!r) return c.Error("no remover in this scene");
    r->Activate(!r->isEnabled);
    if (r->isEnabled) r->UpdateSelection();
    return status();
  }
  if (a.size() == 1 && a[0] == "delete") {
    if (!r || !r->isEnabled) return c.Error("removal mode is off");
    r->UpdateSelection();
    std::string what = r->selected_object ? PathOf(r->selected_object.Get()) : "";
    if (!r->RemoveSelected()) return c.Print("nothing selected");
    return c.Print("removed " + what);
  }
  if (a.size() == 1 && a[0] == "status") return status();
  c.Error("usage: build menu|collapse|pick ID|place|remove|delete|status");
}

void DoorCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1 || (a[0] != "status" && a[0] != "hit")) return c.Error("usage: door status|hit");
  auto doors = World::Current().FindObjectsOfType<PintuWarnetMusangScript>();
  if (doors.empty()) return c.Error("no rival door in this scene");
  PintuWarnetMusangScript* d = doors[0];
  if (a[0] == "hit") d->HitDoor(1);
  static const char* STAGES[] = {"broken", "heavily-damaged", "damaged", "intact"};
  int stage = d->ShownStage();
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  bool stash = s && s->IsUpdateCompleted(UpdateID::WarnetRival);
  bool saved = s && s->GetPlayerSaveData() && s->GetPlayerSaveData()->IsWarnetRivalDestroyed;
  auto* coll = d->coll.Get();
  c.Print("door health " + Amount(d->CurrHealth()) + "/" + Amount(d->maxHealth) + " stage " +
          (stage >= 0 && stage < 4 ? STAGES[stage] : "none") + " collider " + (coll && coll->enabled() ? "on" : "off") +
          " destroyed " + (saved ? "yes" : "no") + " stash " + (stash ? "spawned" : "waiting"));
}

}  // namespace

void RegisterDecorCommands(Console& console) {
  console.Register("paint", "paint COLOR|free|walls|cans", PaintCommand);
  console.Register("poster", "poster list|set N ID", PosterCommand);
  console.Register("build", "build menu|collapse|pick ID|place|remove|delete|status", BuildCommand);
  console.Register("door", "door status|hit", DoorCommand);
}

}  // namespace nk
