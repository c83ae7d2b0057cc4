// Construction rules of the save record.
#include "persistence/player_save_data.h"

namespace nk {
namespace {

template <class T>
SaveList<T> NewList() {
  return std::make_shared<std::vector<T>>();
}

template <class T>
SaveList<T> CopyList(const SaveList<T>& list) {
  return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}

}  // namespace

PlayerSaveData::PlayerSaveData()
    : WarnetObjects(NewList<WarnetObjectData>()),
      QuestDatas(NewList<std::shared_ptr<QuestData>>()),
      ListSkills(NewList<std::string>()),
      ListPosters(NewList<std::string>()),
      ListUpdates(NewList<std::string>()),
      ListPaintCans(NewList<std::string>()),
      ListSavedWallPaintData(NewList<SavedWallPaintData>()) {}

PlayerSaveData::PlayerSaveData(const PlayerSaveData& other) : PlayerSaveData() {
  WarnetObjects = other.WarnetObjects;
  QuestDatas = other.QuestDatas;
  ListSkills = other.ListSkills;
  ListPosters = other.ListPosters;
  FinishEnding1 = other.FinishEnding1;
  Money = other.Money;
  SatpamDuration = other.SatpamDuration;
  TukangListrikDuration = other.TukangListrikDuration;
  IsBGMOn = other.IsBGMOn;
  IsSFXOn = other.IsSFXOn;
  IsPotatoOn = other.IsPotatoOn;
  CameraSensitivity = other.CameraSensitivity;
  CurrentTime = other.CurrentTime;
  LanguageUsed = other.LanguageUsed;
}

std::shared_ptr<PlayerSaveData> PlayerSaveData::DeepCopy() const {
  auto copy = std::make_shared<PlayerSaveData>();
  copy->WarnetObjects = CopyList(WarnetObjects);
  if (QuestDatas) {
    copy->QuestDatas = NewList<std::shared_ptr<QuestData>>();
    copy->QuestDatas->reserve(QuestDatas->size());
    for (const auto& q : *QuestDatas) copy->QuestDatas->push_back(q ? std::make_shared<QuestData>(*q) : nullptr);
  } else {
    copy->QuestDatas = nullptr;
  }
  copy->ListSkills = CopyList(ListSkills);
  copy->ListPosters = CopyList(ListPosters);
  copy->FinishEnding1 = FinishEnding1;
  copy->Money = Money;
  copy->IsWarnetRivalDestroyed = IsWarnetRivalDestroyed;
  copy->SatpamDuration = SatpamDuration;
  copy->TukangListrikDuration = TukangListrikDuration;
  copy->IsBGMOn = IsBGMOn;
  copy->IsSFXOn = IsSFXOn;
  copy->IsPotatoOn = IsPotatoOn;
  copy->CameraSensitivity = CameraSensitivity;
  copy->LanguageUsed = LanguageUsed;
  copy->ListUpdates = CopyList(ListUpdates);
  copy->ListPaintCans = CopyList(ListPaintCans);
  copy->ListSavedWallPaintData = CopyList(ListSavedWallPaintData);
  copy->IsPoliceCaught = IsPoliceCaught;
  copy->IsInJail = IsInJail;
  copy->CurrentTime = CurrentTime;
  return copy;
}

}  // namespace nk
