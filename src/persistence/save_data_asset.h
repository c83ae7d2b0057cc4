// A save record written in scene data: the record of a new game and the first working record.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/language_event.h"
#include "persistence/player_save_data.h"
#include "platform/core/asset.h"

namespace nk {

struct SavedObjectEntry {
  static constexpr std::string_view StaticTypeName() { return "SavedObjectEntry"; }
  std::string ObjectID;
  Vector3 ObjectPos{0, 0, 0};
  Vector3 ObjectEuler{0, 0, 0};  // degrees, the engine's Euler order
  static void Reflect(TypeBuilder<SavedObjectEntry>& t);
};

struct SavedQuestEntry {
  static constexpr std::string_view StaticTypeName() { return "SavedQuestEntry"; }
  std::string QuestID;
  int CurrentProgress = -1;  // not started
  bool isClaimed = false;
  static void Reflect(TypeBuilder<SavedQuestEntry>& t);
};

struct SavedWallPaintEntry {
  static constexpr std::string_view StaticTypeName() { return "SavedWallPaintEntry"; }
  std::string wallID;
  std::string appliedPaintID;
  static void Reflect(TypeBuilder<SavedWallPaintEntry>& t);
};

class SaveDataAsset : public Asset {
  NK_ASSET(SaveDataAsset)
 public:
  std::vector<SavedObjectEntry> WarnetObjects;
  std::vector<SavedQuestEntry> QuestDatas;
  std::vector<std::string> ListSkills;
  std::vector<std::string> ListPosters;
  bool FinishEnding1 = false;
  float Money = 0;
  bool IsWarnetRivalDestroyed = false;
  float SatpamDuration = 300;
  float TukangListrikDuration = 600;
  bool IsBGMOn = true;
  bool IsSFXOn = true;
  bool IsPotatoOn = false;
  float CameraSensitivity = 1;
  Language LanguageUsed = Language::Indonesia;
  std::vector<std::string> ListUpdates;
  std::vector<std::string> ListPaintCans;
  std::vector<SavedWallPaintEntry> ListSavedWallPaintData;
  bool IsPoliceCaught = false;
  bool IsInJail = false;
  float CurrentTime = 9;

  // A new record with these values; shares nothing with any other record.
  std::shared_ptr<PlayerSaveData> ToRecord() const;
  static void Reflect(TypeBuilder<SaveDataAsset>& t);
};

}  // namespace nk
