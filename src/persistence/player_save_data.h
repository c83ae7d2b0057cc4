// The one save record: all progress and all settings of the game.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "persistence/language.h"
#include "persistence/quest_data.h"
#include "persistence/saved_member.h"
#include "persistence/saved_wall_paint_data.h"
#include "persistence/warnet_object_data.h"

namespace nk {

// Lists are shared objects: records and managers may hold the same list, and a list an older
// file lacks is null until the save manager fills it in.
template <class T>
using SaveList = std::shared_ptr<std::vector<T>>;
using QuestList = SaveList<std::shared_ptr<QuestData>>;

template <class T>
struct IsSaveList : std::false_type {};
template <class T>
struct IsSaveList<SaveList<T>> : std::true_type {};

class PlayerSaveData {
 public:
  // The defaults of a new record (every list: a new empty list). File order and names are
  // those of SavedMembers() below.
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
  // A fresh record from another: defaults first, then every member marked Taken in SavedMembers()
  // is taken over (a list as the same list object, shared); those marked Default (the rival,
  // police and jail flags, the update, paint-can and wall-paint lists) keep their defaults. Not a
  // full copy: see DeepCopy.
  PlayerSaveData(const PlayerSaveData& other);
  PlayerSaveData(PlayerSaveData&&) noexcept = default;
  // Assignment would have to pick between the two copy meanings above; use DeepCopy or the
  // constructor explicitly.
  PlayerSaveData& operator=(const PlayerSaveData&) = delete;
  PlayerSaveData& operator=(PlayerSaveData&&) noexcept = default;

  // Every member copied, every list and quest a new object; shares nothing with this record.
  std::shared_ptr<PlayerSaveData> DeepCopy() const;

  // Every saved member once, in file order: its name in the file, the member, and what a record
  // made from another does with it. Adding a saved member is one row here (and its default above).
  static constexpr auto SavedMembers() {
    using R = PlayerSaveData;
    constexpr OnCopy Taken = OnCopy::Taken, Default = OnCopy::Default;
    return std::tuple{
        SavedMember{"WarnetObjects", &R::WarnetObjects, Taken},
        SavedMember{"QuestDatas", &R::QuestDatas, Taken},
        SavedMember{"ListSkills", &R::ListSkills, Taken},
        SavedMember{"ListPosters", &R::ListPosters, Taken},
        SavedMember{"FinishEnding1", &R::FinishEnding1, Taken},
        SavedMember{"Money", &R::Money, Taken},
        SavedMember{"IsWarnetRivalDestroyed", &R::IsWarnetRivalDestroyed, Default},
        SavedMember{"SatpamDuration", &R::SatpamDuration, Taken},
        SavedMember{"TukangListrikDuration", &R::TukangListrikDuration, Taken},
        SavedMember{"IsBGMOn", &R::IsBGMOn, Taken},
        SavedMember{"IsSFXOn", &R::IsSFXOn, Taken},
        SavedMember{"IsPotatoOn", &R::IsPotatoOn, Taken},
        SavedMember{"CameraSensitivity", &R::CameraSensitivity, Taken},
        SavedMember{"LanguageUsed", &R::LanguageUsed, Taken},
        SavedMember{"ListUpdates", &R::ListUpdates, Default},
        SavedMember{"ListPaintCans", &R::ListPaintCans, Default},
        SavedMember{"ListSavedWallPaintData", &R::ListSavedWallPaintData, Default},
        SavedMember{"IsPoliceCaught", &R::IsPoliceCaught, Default},
        SavedMember{"IsInJail", &R::IsInJail, Default},
        SavedMember{"CurrentTime", &R::CurrentTime, Taken},
    };
  }
};

}  // namespace nk
