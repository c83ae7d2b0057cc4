// Progress of one quest; shared between the save record and the quest manager.
#pragma once
#include <cstdint>
#include <string>

namespace nk {

struct QuestData {
  std::string QuestID;
  std::int32_t CurrentProgress = -1;  // not started; 0 once started
  bool isClaimed = false;

  bool operator==(const QuestData&) const = default;
};

}  // namespace nk
