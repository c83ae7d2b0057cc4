// The save manager's operations, loading and upgrade steps.
#include "persistence/save_load_data_manager.h"

#include <algorithm>

#include "core/dont_destroy.h"
#include "persistence/save_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace nk {

std::string (*SaveLoadDataManager::buildItemNameOf)(GameObject*) = nullptr;

namespace {
struct OwnSlot {
  Ref<SaveLoadDataManager> instance;
};
}  // namespace

SaveLoadDataManager* SaveLoadDataManager::Instance() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  OwnSlot& slot = w->Slot<OwnSlot>();
  if (slot.instance) return slot.instance.Get();
  if (auto* found = w->FindObjectOfType<SaveLoadDataManager>()) {
    slot.instance = found;
    return found;
  }
  if (GameObject* templ = w->LoadResource("Managers/GameManager")) {
    if (GameObject* copy = w->Instantiate(templ)) {
      if (auto* m = copy->GetComponentInChildren<SaveLoadDataManager>(true)) slot.instance = m;
    }
  }
  if (!slot.instance) {
    GameObject* go = w->CreateGameObject("SaveLoadDataManager (Singleton)");
    auto* m = go->AddComponent<SaveLoadDataManager>();
    AttachToDontDestroy(go);
    slot.instance = m;
  }
  return slot.instance.Get();
}

void SaveLoadDataManager::Reflect(TypeBuilder<SaveLoadDataManager>& t) {
  Singleton<SaveLoadDataManager>::Reflect(t);
  t.Default("_done", &SaveLoadDataManager::_done);
  t.Default("_waitUntilDone", &SaveLoadDataManager::_waitUntilDone);
  t.Field("_defaultSaveData", &SaveLoadDataManager::defaultSaveDataAsset);
  t.Field("_playerSaveData", &SaveLoadDataManager::playerSaveDataAsset);
  t.Method("Save", &SaveLoadDataManager::Save);
  t.Method("DeleteCurrentData", &SaveLoadDataManager::DeleteCurrentData);
  t.ReadOnly("IsBGMOn", &SaveLoadDataManager::IsBGMOn);
  t.ReadOnly("IsSFXOn", &SaveLoadDataManager::IsSFXOn);
}

void SaveLoadDataManager::Awake() {
  if (!RegisterSingleton()) return;
  // The records of scene data; without any, a plain new record.
  if (defaultSaveDataAsset) _defaultSaveData = defaultSaveDataAsset->ToRecord();
  if (playerSaveDataAsset) _playerSaveData = playerSaveDataAsset->ToRecord();
  else if (!_playerSaveData) _playerSaveData = std::make_shared<PlayerSaveData>(*_defaultSaveData->DeepCopy());
}

void SaveLoadDataManager::Start() { Load(); }

void SaveLoadDataManager::Update() { SaveSystem::AddPlayTime(Time::deltaTime()); }

void SaveLoadDataManager::SetIsBGMOn(bool value) {
  _isBGMOn = value;
  onBGMValueChanged.Invoke(value);
  EnsureWorkingRecord();
  _playerSaveData->IsBGMOn = value;
  Save();
}

void SaveLoadDataManager::SetIsSFXOn(bool value) {
  _isSFXOn = value;
  OnSFXValueChanged.Invoke(value);
  EnsureWorkingRecord();
  _playerSaveData->IsSFXOn = value;
  Save();
}

Language SaveLoadDataManager::GetLanguage() const {
  return _playerSaveData ? _playerSaveData->LanguageUsed : Language::Indonesia;
}

void SaveLoadDataManager::SetLanguage(Language lang, bool saved) {
  EnsureWorkingRecord();
  if (lang == _playerSaveData->LanguageUsed) return;
  _playerSaveData->LanguageUsed = lang;
  onLanguagedChanged.Invoke(lang);
  if (saved) Save();
}

bool SaveLoadDataManager::Save() {
  ++saves_.attempts;
  if (!loaded_) {
    // A save before the file was read would overwrite the player's progress with defaults.
    Log::Error("save", "Save() before Load(): nothing written");
    ++saves_.failures;
    saves_.lastError = "the save file has not been read yet";
    return false;
  }
  EnsureWorkingRecord();
  if (SaveSystem::Save(PLAYER_FILE_NAME, *_playerSaveData)) return true;
  ++saves_.failures;
  saves_.lastError = SaveSystem::LastSaveError();
  return false;
}

void SaveLoadDataManager::Load() {
  if (loaded_) return;
  loaded_ = true;
  SaveSystem::NoteStart();
  std::shared_ptr<PlayerSaveData> record = SaveSystem::Load(PLAYER_FILE_NAME);
  if (record) {
    _playerSaveData = record;
    SetIsSFXOn(_playerSaveData->IsSFXOn);
    SetIsBGMOn(_playerSaveData->IsBGMOn);
    CheckQuestData();
    CheckUpdateData();
    CheckPaintData();
  }
  OnInitializeDone.Invoke();
}

void SaveLoadDataManager::EnsureWorkingRecord() {
  if (!_playerSaveData) _playerSaveData = std::make_shared<PlayerSaveData>(*_defaultSaveData->DeepCopy());
}

void SaveLoadDataManager::SetMoney(float val, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->Money = val;
  if (isSaved) Save();
}

void SaveLoadDataManager::SaveWarnetObjects(const std::vector<GameObject*>& objs, bool isSaved) {
  EnsureWorkingRecord();
  auto list = std::make_shared<std::vector<WarnetObjectData>>();
  list->reserve(objs.size());
  for (GameObject* o : objs) {
    if (!o) continue;
    std::string id = buildItemNameOf ? buildItemNameOf(o) : o->name();
    list->emplace_back(id, o->transform()->position(), o->transform()->rotation());
  }
  _playerSaveData->WarnetObjects = list;
  if (isSaved) Save();
}

void SaveLoadDataManager::SavePoster(SaveList<std::string> listPosters, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->ListPosters = std::move(listPosters);
  if (isSaved) Save();
}

void SaveLoadDataManager::SavePaintCan(SaveList<std::string> listPaintCans, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->ListPaintCans = std::move(listPaintCans);
  if (isSaved) Save();
}

void SaveLoadDataManager::SaveQuestDatas(QuestList questData, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->QuestDatas = std::move(questData);
  if (isSaved) Save();
}

void SaveLoadDataManager::SaveNPCTimer(float satpamDur, float listrikDur, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->SatpamDuration = satpamDur;
  _playerSaveData->TukangListrikDuration = listrikDur;
  if (isSaved) Save();
}

void SaveLoadDataManager::SavePaintWall(SaveList<SavedWallPaintData> data, bool isSaved) {
  EnsureWorkingRecord();
  _playerSaveData->ListSavedWallPaintData = std::move(data);
  if (isSaved) Save();
}

bool SaveLoadDataManager::IsItemOwned(const std::string& itemID) const {
  if (!_playerSaveData || !_playerSaveData->ListSkills) return false;
  const auto& l = *_playerSaveData->ListSkills;
  return std::find(l.begin(), l.end(), itemID) != l.end();
}

void SaveLoadDataManager::AddItemOwned(const std::string& itemID, bool saved) {
  EnsureWorkingRecord();
  if (!_playerSaveData->ListSkills) _playerSaveData->ListSkills = std::make_shared<std::vector<std::string>>();
  if (!IsItemOwned(itemID)) _playerSaveData->ListSkills->push_back(itemID);
  if (saved) Save();
}

bool SaveLoadDataManager::IsUpdateCompleted(UpdateID id) const {
  if (!_playerSaveData || !_playerSaveData->ListUpdates) return false;
  const auto& l = *_playerSaveData->ListUpdates;
  return std::find(l.begin(), l.end(), std::string(UpdateIDName(id))) != l.end();
}

void SaveLoadDataManager::AddUpdateCompleted(UpdateID id, bool saved) {
  EnsureWorkingRecord();
  if (!_playerSaveData->ListUpdates) _playerSaveData->ListUpdates = std::make_shared<std::vector<std::string>>();
  if (!IsUpdateCompleted(id)) _playerSaveData->ListUpdates->emplace_back(UpdateIDName(id));
  if (saved) Save();
}

void SaveLoadDataManager::DeleteCurrentData() {
  // From a deep copy, so play never writes through shared lists into the default record.
  _playerSaveData = std::make_shared<PlayerSaveData>(*_defaultSaveData->DeepCopy());
}

void SaveLoadDataManager::CheckQuestData() {
  EnsureWorkingRecord();
  if (!_playerSaveData->QuestDatas) _playerSaveData->QuestDatas = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
  auto& mine = *_playerSaveData->QuestDatas;
  std::vector<std::shared_ptr<QuestData>> missing;
  if (_defaultSaveData->QuestDatas) {
    for (const auto& q : *_defaultSaveData->QuestDatas) {
      if (!q) continue;
      bool have = std::any_of(mine.begin(), mine.end(), [&](const auto& m) { return m && m->QuestID == q->QuestID; });
      // A copy: progress must never flow back into the default record.
      if (!have) missing.push_back(std::make_shared<QuestData>(*q));
    }
  }
  mine.insert(mine.end(), missing.begin(), missing.end());
}

void SaveLoadDataManager::CheckUpdateData() {
  EnsureWorkingRecord();
  if (!_playerSaveData->ListUpdates) _playerSaveData->ListUpdates = std::make_shared<std::vector<std::string>>();
}

void SaveLoadDataManager::CheckPaintData() {
  EnsureWorkingRecord();
  if (!_playerSaveData->ListSavedWallPaintData)
    _playerSaveData->ListSavedWallPaintData = std::make_shared<std::vector<SavedWallPaintData>>();
}

NK_REGISTER_COMPONENT(SaveLoadDataManager)

}  // namespace nk
