// SaveLoadDataManager: keeps the working save record for the whole run, reads it at start-up,
// brings an older record up to date and writes it back whenever an operation asks for it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "persistence/language_event.h"
#include "persistence/player_save_data.h"
#include "persistence/save_data_asset.h"
#include "persistence/update_id.h"
#include "platform/core/event.h"

namespace nk {

class GameObject;

class SaveLoadDataManager : public Singleton<SaveLoadDataManager> {
  NK_COMPONENT(SaveLoadDataManager)
 public:
  static constexpr std::string_view PLAYER_FILE_NAME = "Zorvalek";

  // Its own accessor: a live instance, else the copy of "Managers/GameManager", else a new object.
  static SaveLoadDataManager* Instance();

  // Scene data.
  bool _done = false;
  bool _waitUntilDone = false;
  Ref<SaveDataAsset> defaultSaveDataAsset;
  Ref<SaveDataAsset> playerSaveDataAsset;

  Event<> OnInitializeDone;
  Event<bool> OnSFXValueChanged;
  Event<bool> onBGMValueChanged;
  LanguageEvent onLanguagedChanged;

  bool Done() const { return _done; }
  bool WaitUntilDone() const { return _waitUntilDone; }

  PlayerSaveData* GetPlayerSaveData() const { return _playerSaveData.get(); }
  const std::shared_ptr<PlayerSaveData>& PlayerSaveDataPtr() const { return _playerSaveData; }
  void SetPlayerSaveData(std::shared_ptr<PlayerSaveData> record) { _playerSaveData = std::move(record); }
  const PlayerSaveData& DefaultSaveData() const { return *_defaultSaveData; }

  bool IsBGMOn() const { return _isBGMOn; }
  void SetIsBGMOn(bool value);
  bool IsSFXOn() const { return _isSFXOn; }
  void SetIsSFXOn(bool value);
  Language GetLanguage() const;
  void SetLanguage(Language lang, bool saved);

  // Writes the whole working record to the file; returns whether it was written. Before the
  // first Load it writes nothing (and says so: false).
  bool Save();
  // The writes of the run so far: how many were asked for, how many failed, and why the last
  // failure did. Lets a caller that saves through others (SaveAll) tell what happened.
  struct SaveTally {
    int attempts = 0;
    int failures = 0;
    std::string lastError;
  };
  const SaveTally& Saves() const { return saves_; }
  // Reads the file (once per run; later calls do nothing).
  void Load();
  bool HasLoaded() const { return loaded_; }

  void SetMoney(float val, bool isSaved);
  void SaveWarnetObjects(const std::vector<GameObject*>& warnetObjects, bool isSaved);
  void SavePoster(SaveList<std::string> listPosters, bool isSaved);
  void SavePaintCan(SaveList<std::string> listPaintCans, bool isSaved);
  void SaveQuestDatas(QuestList questData, bool isSaved);
  void SaveNPCTimer(float satpamDur, float listrikDur, bool isSaved);
  void SavePaintWall(SaveList<SavedWallPaintData> savedWallPaintDatas, bool isSaved);
  bool IsItemOwned(const std::string& itemID) const;
  void AddItemOwned(const std::string& itemID, bool saved);
  bool IsUpdateCompleted(UpdateID id) const;
  void AddUpdateCompleted(UpdateID id, bool saved);
  void DeleteCurrentData();
  void CheckQuestData();
  void CheckUpdateData();
  void CheckPaintData();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<SaveLoadDataManager>& t);

  // The build item's name an object is saved under; set by the pickables (the object's
  // pickable names the build item it places).
  static std::string (*buildItemNameOf)(GameObject*);

 private:
  void EnsureWorkingRecord();
  std::shared_ptr<PlayerSaveData> _defaultSaveData = std::make_shared<PlayerSaveData>();
  std::shared_ptr<PlayerSaveData> _playerSaveData;
  bool _isBGMOn = true;
  bool _isSFXOn = true;
  bool loaded_ = false;
  SaveTally saves_;
};

}  // namespace nk
