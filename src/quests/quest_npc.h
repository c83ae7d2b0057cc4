// QuestNPC: the fixed description of one quest (goal, icon, texts, the next quest of its chain),
// written in the quest manager's scene data and never saved.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace nk {

struct QuestNPC {
  static constexpr std::string_view StaticTypeName() { return "QuestNPC"; }

  std::string QuestID;
  int MaxProgress = 0;                         // complete once CurrentProgress reaches it
  std::string IconQuest;                       // sprite id for the giver's bubble
  std::vector<std::string> QuestPopUpText;     // [0] English, [1] Indonesian; shown per counted step
  std::vector<std::string> QuestDescriptions;  // [0] English, [1] Indonesian; the task in the bubble
  std::string NextQuestID;                     // empty for the last quest of a chain

  static void Reflect(TypeBuilder<QuestNPC>& t);
};

}  // namespace nk
