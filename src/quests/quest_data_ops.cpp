// Progress arithmetic of a saved quest record.
#include "quests/quest_data_ops.h"

#include <limits>

namespace nk::QuestDataOps {

void AddProgress(QuestData& quest, std::int32_t val) {
  // A quest without a goal counts on and on; an overflowing int would be undefined.
  std::int64_t sum = static_cast<std::int64_t>(quest.CurrentProgress) + val;
  if (sum > std::numeric_limits<std::int32_t>::max()) sum = std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) sum = std::numeric_limits<std::int32_t>::min();
  quest.CurrentProgress = static_cast<std::int32_t>(sum);
}

}  // namespace nk::QuestDataOps
