// Saving and restoring the walls' paint.
#include "shop/wall_manager.h"

#include <memory>

#include "core/data_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/log.h"
#include "shop/paintable_wall_script.h"

namespace nk {

void WallManager::Reflect(TypeBuilder<WallManager>& t) {
  t.Field("_walls", &WallManager::_walls);
  t.Method("LoadWallPaint", &WallManager::LoadWallPaint);
  t.Method("SaveWallPaint", &WallManager::SaveWallPaint);
}

PaintableWallScript* WallManager::FindWall(const std::string& id) const {
  for (const auto& w : _walls)
    if (w && w->WallID() == id) return w.Get();
  return nullptr;
}

void WallManager::LoadWallPaint() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  if (!r || !r->ListSavedWallPaintData) return;
  DataManager* data = DataManager::Instance();
  for (const SavedWallPaintData& saved : *r->ListSavedWallPaintData) {
    PaintableWallScript* wall = FindWall(saved.wallID);
    if (!wall) continue;  // a wall the café no longer has
    // A paint the catalogue no longer has leaves that wall as the scene made it; the rest load.
    if (!data || !data->GetPaintData(saved.appliedPaintID)) {
      Log::Warning("WallManager", "wall '" + saved.wallID + "': unknown paint '" + saved.appliedPaintID + "'");
      continue;
    }
    wall->ApplyPaint(data->GetPaintColor(saved.appliedPaintID), saved.appliedPaintID);
  }
}

void WallManager::SaveWallPaint() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  if (!s) return;
  auto list = std::make_shared<std::vector<SavedWallPaintData>>();
  for (const auto& w : _walls)
    if (w) list->push_back(w->GetSavedWallPaintData());
  s->SavePaintWall(list, false);
}

NK_REGISTER_COMPONENT(WallManager)

}  // namespace nk
