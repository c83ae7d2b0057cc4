// Progress of one quest; shared between the save record and the quest manager.
#pragma once
#include <cstdint>
#include <string>

#include "persistence/saved_member.h"

namespace nk {

struct QuestData {
  std::string QuestID;
  std::int32_t CurrentProgress = -1;  // not started; 0 once started
  bool isClaimed = false;

  bool operator==(const QuestData&) const = default;

  // The members the file holds, in file order.
  static constexpr auto SavedMembers() {
    using R = QuestData;
    return std::tuple{SavedMember{"QuestID", &R::QuestID}, SavedMember{"CurrentProgress", &R::CurrentProgress},
                      SavedMember{"isClaimed", &R::isClaimed}};
  }
};

}  // namespace nk
