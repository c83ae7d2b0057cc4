// The one save record: all progress and all settings of the game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/language.h"
#include "persistence/quest_data.h"
#include "persistence/saved_wall_paint_data.h"
#include "persistence/warnet_object_data.h"

namespace nk {

// Lists are shared objects: records and managers may hold the same list, and a list an older
// file lacks is null until the save manager fills it in.
template <class T>
using SaveList = std::shared_ptr<std::vector<T>>;
using QuestList = SaveList<std::shared_ptr<QuestData>>;

class PlayerSaveData {
 public:
  // Members in file order, with the defaults of a new record.
  SaveList<WarnetObjectData> WarnetObjects;
  QuestList QuestDatas;
  SaveList<std::string> ListSkills;
  SaveList<std::string> ListPosters;
  bool FinishEnding1 = false;
  float Money = 0.0f;
  bool IsWarnetRivalDestroyed = false;
  float SatpamDuration = 300.0f;
  float TukangListrikDuration = 600.0f;
  bool IsBGMOn = true;
  bool IsSFXOn = true;
  bool IsPotatoOn = false;
  float CameraSensitivity = 1.0f;
  Language LanguageUsed = Language::Indonesia;
  SaveList<std::string> ListUpdates;
  SaveList<std::string> ListPaintCans;
  SaveList<SavedWallPaintData> ListSavedWallPaintData;
  bool IsPoliceCaught = false;
  bool IsInJail = false;
  float CurrentTime = 9.0f;

  // Every member at its default; every list a new empty list.
  PlayerSaveData();
  // A fresh record from another: defaults first, then WarnetObjects, QuestDatas, ListSkills and
  // ListPosters are shared (the same list objects), FinishEnding1, Money, the two durations, the
  // settings, CurrentTime and LanguageUsed are copied. The rival, police and jail flags and the
  // update, paint-can and wall-paint lists keep their defaults. Not a full copy: see DeepCopy.
  PlayerSaveData(const PlayerSaveData& other);
  PlayerSaveData(PlayerSaveData&&) noexcept = default;
  // Assignment would have to pick between the two copy meanings above; use DeepCopy or the
  // constructor explicitly.
  PlayerSaveData& operator=(const PlayerSaveData&) = delete;
  PlayerSaveData& operator=(PlayerSaveData&&) noexcept = default;

  // Every member copied, every list and quest a new object; shares nothing with this record.
  std::shared_ptr<PlayerSaveData> DeepCopy() const;
};

}  // namespace nk
