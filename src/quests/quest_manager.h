// QuestManager: every quest's saved progress and every question about quests. Givers start and
// claim quests; components all over the café report progress by quest id.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "persistence/player_save_data.h"
#include "platform/core/event.h"
#include "quests/quest_npc.h"
#include "quests/quest_npc_type.h"

namespace nk {

class QuestManager : public Singleton<QuestManager> {
  NK_COMPONENT(QuestManager)
 public:
  static constexpr std::string_view QUEST_SATPAM_1_ID = "Satpam1";
  static constexpr std::string_view QUEST_SATPAM_2_ID = "Satpam2";
  static constexpr std::string_view QUEST_LISTRIK_1_ID = "Listrik1";
  static constexpr std::string_view QUEST_LISTRIK_2_ID = "Listrik2";
  static constexpr std::string_view QUEST_EMAK_1_ID = "Emak1";
  static constexpr std::string_view QUEST_EMAK_2_ID = "Emak2";
  static constexpr std::string_view QUEST_STORY_1_ID = "Chapter1-1";
  static constexpr std::string_view QUEST_STORY_2_ID = "Chapter1-2";
  static constexpr std::string_view QUEST_STORY_3_ID = "Chapter1-3";
  static constexpr std::string_view QUEST_STORY_4_ID = "Chapter1-4";

  QuestManager() = default;
  // A copy (of the manager's template) gets its own empty list, never the original's.
  QuestManager(const QuestManager& other) : Singleton<QuestManager>(other), _questNPCs(other._questNPCs) {}

  // The first quest of a giver's chain.
  static std::string_view FirstQuestOf(QuestNPCType type);

  // The saved list itself, shared with the save record: a change here is a change of the record.
  QuestList QuestDatas = std::make_shared<std::vector<std::shared_ptr<QuestData>>>();
  std::vector<QuestNPC> _questNPCs;  // scene data, one per quest id

  // Each carries the quest id.
  Event<const std::string&> OnQuestStart;
  Event<const std::string&> OnAddProgress;
  Event<const std::string&> OnQuestFinish;

  // Makes `list` (the same list object) the manager's QuestDatas.
  void LoadQuestData(QuestList list);

  // From not started to 0, then OnQuestStart and the sound "questInteract"; a started quest is left alone.
  void StartQuest(const std::string& id);
  // Counts val for a running quest; reports for a quest not started, complete or claimed are lost.
  // Raises OnQuestFinish when this report completes it, then OnAddProgress, then pops up its text.
  void AddQuestProgress(const std::string& id, int val);
  bool IsQuestStarted(const std::string& id) const;
  bool IsQuestComplete(const std::string& id) const;
  bool IsQuestComplete(const QuestData& record) const;
  // Marks it handed in and plays "questFinish"; callers claim complete quests only.
  void ClaimCompletedQuest(const std::string& id);
  bool IsCompletedQuestClaimed(const std::string& id) const;

  // The first record with the id, or null.
  std::shared_ptr<QuestData> GetQuestData(std::string_view id) const;
  // The quest of the chain that begins at `id` to be worked on now (not started, running, or
  // complete and waiting to be claimed); null when the whole chain is claimed.
  std::shared_ptr<QuestData> GetQuestDataOngoingProgress(std::string_view id) const;
  // The goal, or -1 without a description.
  float GetMaxProgress(const QuestData& record) const;
  // The description's fields, or nothing (an empty icon, a null list, an empty next id).
  std::string GetQuestIcon(std::string_view id) const;
  const std::vector<std::string>* GetQuestDescriptions(std::string_view id) const;
  const std::vector<std::string>* GetQuestPopUpText(const QuestData& record) const;
  std::string GetQuestNext(std::string_view id) const;
  const QuestNPC* GetQuestNPC(std::string_view id) const;

  static void Reflect(TypeBuilder<QuestManager>& t);

 private:
  QuestData* Record(std::string_view id, const char* operation) const;
};

}  // namespace nk
