// QuestNPCType: which quest chain a quest giver hands out.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class QuestNPCType { Satpam = 0, Listrik = 1, Emak = 2, Story = 3 };
NK_DESCRIBE_ENUM(QuestNPCType, Satpam, Listrik, Emak, Story)

}  // namespace nk
