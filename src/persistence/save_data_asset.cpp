// Scene-data save records turned into working records.
#include "persistence/save_data_asset.h"

namespace nk {

void SavedObjectEntry::Reflect(TypeBuilder<SavedObjectEntry>& t) {
  t.Field("ObjectID", &SavedObjectEntry::ObjectID);
  t.Field("ObjectPos", &SavedObjectEntry::ObjectPos);
  t.Default("ObjectEuler", &SavedObjectEntry::ObjectEuler);
}

void SavedQuestEntry::Reflect(TypeBuilder<SavedQuestEntry>& t) {
  t.Field("QuestID", &SavedQuestEntry::QuestID);
  t.Default("CurrentProgress", &SavedQuestEntry::CurrentProgress);
  t.Default("isClaimed", &SavedQuestEntry::isClaimed);
}

void SavedWallPaintEntry::Reflect(TypeBuilder<SavedWallPaintEntry>& t) {
  t.Field("wallID", &SavedWallPaintEntry::wallID);
  t.Field("appliedPaintID", &SavedWallPaintEntry::appliedPaintID);
}

void SaveDataAsset::Reflect(TypeBuilder<SaveDataAsset>& t) {
  t.Default("WarnetObjects", &SaveDataAsset::WarnetObjects);
  t.Default("QuestDatas", &SaveDataAsset::QuestDatas);
  t.Default("ListSkills", &SaveDataAsset::ListSkills);
  t.Default("ListPosters", &SaveDataAsset::ListPosters);
  t.Default("FinishEnding1", &SaveDataAsset::FinishEnding1);
  t.Default("Money", &SaveDataAsset::Money);
  t.Default("IsWarnetRivalDestroyed", &SaveDataAsset::IsWarnetRivalDestroyed);
  t.Default("SatpamDuration", &SaveDataAsset::SatpamDuration);
  t.Default("TukangListrikDuration", &SaveDataAsset::TukangListrikDuration);
  t.Default("IsBGMOn", &SaveDataAsset::IsBGMOn);
  t.Default("IsSFXOn", &SaveDataAsset::IsSFXOn);
  t.Default("IsPotatoOn", &SaveDataAsset::IsPotatoOn);
  t.Default("CameraSensitivity", &SaveDataAsset::CameraSensitivity);
  t.Default("LanguageUsed", &SaveDataAsset::LanguageUsed);
  t.Default("ListUpdates", &SaveDataAsset::ListUpdates);
  t.Default("ListPaintCans", &SaveDataAsset::ListPaintCans);
  t.Default("ListSavedWallPaintData", &SaveDataAsset::ListSavedWallPaintData);
  t.Default("IsPoliceCaught", &SaveDataAsset::IsPoliceCaught);
  t.Default("IsInJail", &SaveDataAsset::IsInJail);
  t.Default("CurrentTime", &SaveDataAsset::CurrentTime);
}

std::shared_ptr<PlayerSaveData> SaveDataAsset::ToRecord() const {
  auto r = std::make_shared<PlayerSaveData>();
  for (const auto& o : WarnetObjects) r->WarnetObjects->emplace_back(o.ObjectID, o.ObjectPos, math::Euler(o.ObjectEuler));
  for (const auto& q : QuestDatas) {
    auto d = std::make_shared<QuestData>();
    d->QuestID = q.QuestID;
    d->CurrentProgress = q.CurrentProgress;
    d->isClaimed = q.isClaimed;
    r->QuestDatas->push_back(d);
  }
  *r->ListSkills = ListSkills;
  *r->ListPosters = ListPosters;
  r->FinishEnding1 = FinishEnding1;
  r->Money = Money;
  r->IsWarnetRivalDestroyed = IsWarnetRivalDestroyed;
  r->SatpamDuration = SatpamDuration;
  r->TukangListrikDuration = TukangListrikDuration;
  r->IsBGMOn = IsBGMOn;
  r->IsSFXOn = IsSFXOn;
  r->IsPotatoOn = IsPotatoOn;
  r->CameraSensitivity = CameraSensitivity;
  r->LanguageUsed = LanguageUsed;
  *r->ListUpdates = ListUpdates;
  *r->ListPaintCans = ListPaintCans;
  for (const auto& w : ListSavedWallPaintData) r->ListSavedWallPaintData->emplace_back(w.wallID, w.appliedPaintID);
  r->IsPoliceCaught = IsPoliceCaught;
  r->IsInJail = IsInJail;
  r->CurrentTime = CurrentTime;
  return r;
}

NK_REGISTER_ASSET(SaveDataAsset)

}  // namespace nk
