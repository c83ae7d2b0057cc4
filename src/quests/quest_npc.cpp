// Field table of the quest descriptions.
#include "quests/quest_npc.h"

namespace nk {

void QuestNPC::Reflect(TypeBuilder<QuestNPC>& t) {
  t.Field("QuestID", &QuestNPC::QuestID);
  t.Field("MaxProgress", &QuestNPC::MaxProgress);
  t.Field("IconQuest", &QuestNPC::IconQuest);
  t.Field("QuestPopUpText", &QuestNPC::QuestPopUpText);
  t.Field("QuestDescriptions", &QuestNPC::QuestDescriptions);
  // Only the last quest of a chain leaves it out.
  t.Default("NextQuestID", &QuestNPC::NextQuestID);
}

}  // namespace nk
