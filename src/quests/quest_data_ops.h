// The operations of a saved quest record (persistence/quest_data.h holds the record itself).
#pragma once
#include <cstdint>

#include "persistence/quest_data.h"

namespace nk::QuestDataOps {

// Adds val to CurrentProgress; the count stops at the int range instead of wrapping.
void AddProgress(QuestData& quest, std::int32_t val);
// CurrentProgress >= 0: a new record holds -1.
inline bool IsQuestStarted(const QuestData& quest) { return quest.CurrentProgress >= 0; }
inline bool IsCompletedQuestClaimed(const QuestData& quest) { return quest.isClaimed; }

}  // namespace nk::QuestDataOps
