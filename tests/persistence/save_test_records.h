// Save records for tests and benchmarks: a record with every member set, and a member-wise diff.
#pragma once
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "persistence/player_save_data.h"
#include "persistence/update_id.h"

namespace nk::test {

// Every member away from its default; lists filled; positions and rotations with awkward floats.
inline std::shared_ptr<PlayerSaveData> MakeFullRecord(int objects = 500, int quests = 10) {
  auto r = std::make_shared<PlayerSaveData>();
  static const char* kItems[] = {"MejaPC", "KursiGaming", "MonitorLCD", "KeyboardRGB", "TowerPC", "MouseGaming",
                                 "Poster", "PaintCan", "Sofa", "Kulkas"};
  for (int i = 0; i < objects; ++i) {
    const float a = 0.37f * static_cast<float>(i);
    glm::quat rot;
    rot.x = 0.0f;
    rot.y = std::sin(a * 0.5f);
    rot.z = 0.0f;
    rot.w = std::cos(a * 0.5f);
    r->WarnetObjects->emplace_back(kItems[i % 10] + std::to_string(i % 7),
                                   glm::vec3(a - 40.0f, 0.01f * static_cast<float>(i % 3), 1.0f / (1.0f + a)), rot);
  }
  for (int i = 0; i < quests; ++i) {
    auto q = std::make_shared<QuestData>();
    q->QuestID = "quest_" + std::to_string(i);
    q->CurrentProgress = i * 3 - 1;
    q->isClaimed = i % 2 == 0;
    r->QuestDatas->push_back(q);
  }
  for (int i = 1; i <= 6; ++i) r->ListSkills->push_back("special" + std::to_string(i));
  for (int i = 0; i < 20; ++i) r->ListPosters->push_back("poster_" + std::to_string(i % 8));
  for (int i = 0; i <= 5; ++i) r->ListUpdates->emplace_back(UpdateIDName(static_cast<UpdateID>(i)));
  for (int i = 0; i < 10; ++i) r->ListPaintCans->push_back("cat_" + std::to_string(i));
  for (int i = 0; i < 10; ++i)
    r->ListSavedWallPaintData->emplace_back("wall_" + std::to_string(i), "cat_" + std::to_string(9 - i));
  r->FinishEnding1 = true;
  r->Money = 123456.78f;
  r->IsWarnetRivalDestroyed = true;
  r->SatpamDuration = 12.5f;
  r->TukangListrikDuration = 0.1f;
  r->IsBGMOn = false;
  r->IsSFXOn = false;
  r->IsPotatoOn = true;
  r->CameraSensitivity = 2.75f;
  r->LanguageUsed = Language::English;
  r->IsPoliceCaught = true;
  r->IsInJail = true;
  r->CurrentTime = 21.333f;
  return r;
}

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <class T, class Eq>
std::string DiffList(const char* name, const SaveList<T>& a, const SaveList<T>& b, Eq eq) {
  if (!a || !b) return (!a && !b) ? "" : std::string(name) + ": one list is absent";
  if (a->size() != b->size())
    return std::string(name) + ": " + std::to_string(a->size()) + " vs " + std::to_string(b->size()) + " items";
  for (std::size_t i = 0; i < a->size(); ++i)
    if (!eq((*a)[i], (*b)[i])) return std::string(name) + "[" + std::to_string(i) + "] differs";
  return {};
}

// Empty when every member is equal (floats to the bit), else the first difference.
inline std::string DiffRecords(const PlayerSaveData& a, const PlayerSaveData& b) {
  const auto same = [](const auto& x, const auto& y) { return x == y; };
  const auto sameObject = [](const WarnetObjectData& x, const WarnetObjectData& y) {
    return x.ObjectID == y.ObjectID && SameBits(x.ObjectPos.x, y.ObjectPos.x) && SameBits(x.ObjectPos.y, y.ObjectPos.y) &&
           SameBits(x.ObjectPos.z, y.ObjectPos.z) && SameBits(x.ObjectRot.x, y.ObjectRot.x) &&
           SameBits(x.ObjectRot.y, y.ObjectRot.y) && SameBits(x.ObjectRot.z, y.ObjectRot.z) &&
           SameBits(x.ObjectRot.w, y.ObjectRot.w);
  };
  const auto sameQuest = [](const std::shared_ptr<QuestData>& x, const std::shared_ptr<QuestData>& y) {
    return (!x && !y) || (x && y && *x == *y);
  };
  for (std::string d : {DiffList("WarnetObjects", a.WarnetObjects, b.WarnetObjects, sameObject),
                        DiffList("QuestDatas", a.QuestDatas, b.QuestDatas, sameQuest),
                        DiffList("ListSkills", a.ListSkills, b.ListSkills, same),
                        DiffList("ListPosters", a.ListPosters, b.ListPosters, same),
                        DiffList("ListUpdates", a.ListUpdates, b.ListUpdates, same),
                        DiffList("ListPaintCans", a.ListPaintCans, b.ListPaintCans, same),
                        DiffList("ListSavedWallPaintData", a.ListSavedWallPaintData, b.ListSavedWallPaintData, same)})
    if (!d.empty()) return d;
#define NK_DIFF_MEMBER(m, eq) \
  if (!(eq)) return #m;
  NK_DIFF_MEMBER(FinishEnding1, a.FinishEnding1 == b.FinishEnding1)
  NK_DIFF_MEMBER(Money, SameBits(a.Money, b.Money))
  NK_DIFF_MEMBER(IsWarnetRivalDestroyed, a.IsWarnetRivalDestroyed == b.IsWarnetRivalDestroyed)
  NK_DIFF_MEMBER(SatpamDuration, SameBits(a.SatpamDuration, b.SatpamDuration))
  NK_DIFF_MEMBER(TukangListrikDuration, SameBits(a.TukangListrikDuration, b.TukangListrikDuration))
  NK_DIFF_MEMBER(IsBGMOn, a.IsBGMOn == b.IsBGMOn)
  NK_DIFF_MEMBER(IsSFXOn, a.IsSFXOn == b.IsSFXOn)
  NK_DIFF_MEMBER(IsPotatoOn, a.IsPotatoOn == b.IsPotatoOn)
  NK_DIFF_MEMBER(CameraSensitivity, SameBits(a.CameraSensitivity, b.CameraSensitivity))
  NK_DIFF_MEMBER(LanguageUsed, a.LanguageUsed == b.LanguageUsed)
  NK_DIFF_MEMBER(IsPoliceCaught, a.IsPoliceCaught == b.IsPoliceCaught)
  NK_DIFF_MEMBER(IsInJail, a.IsInJail == b.IsInJail)
  NK_DIFF_MEMBER(CurrentTime, SameBits(a.CurrentTime, b.CurrentTime))
#undef NK_DIFF_MEMBER
  return {};
}

}  // namespace nk::test
