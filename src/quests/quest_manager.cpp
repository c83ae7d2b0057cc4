// Quest progress: starting, counting, completing and claiming quests, and the chain walk.
#include "quests/quest_manager.h"

#include <set>

#include "audio/audio_manager.h"
#include "platform/core/log.h"
#include "quests/quest_data_ops.h"
#include "ui/ui_utility_manager.h"

namespace nk {

std::string_view QuestManager::FirstQuestOf(QuestNPCType type) {
  switch (type) {
    case QuestNPCType::Satpam: return QUEST_SATPAM_1_ID;
    case QuestNPCType::Listrik: return QUEST_LISTRIK_1_ID;
    case QuestNPCType::Emak: return QUEST_EMAK_1_ID;
    case QuestNPCType::Story: return QUEST_STORY_1_ID;
  }
  return {};
}

void QuestManager::LoadQuestData(QuestList list) { QuestDatas = std::move(list); }

QuestData* QuestManager::Record(std::string_view id, const char* operation) const {
  std::shared_ptr<QuestData> q = GetQuestData(id);
  if (!q) Log::Warning("QuestManager", std::string(operation) + ": no saved record for quest '" + std::string(id) + "'");
  return q.get();
}

void QuestManager::StartQuest(const std::string& id) {
  QuestData* q = Record(id, "StartQuest");
  if (!q || QuestDataOps::IsQuestStarted(*q)) return;
  QuestDataOps::AddProgress(*q, 1);
  // A copy: a listener may change the list the caller's id lives in.
  const std::string questID = id;
  OnQuestStart.Invoke(questID);
  AudioManager::Play("questInteract");
}

void QuestManager::AddQuestProgress(const std::string& id, int val) {
  std::shared_ptr<QuestData> q = GetQuestData(id);
  // Reports before the quest was accepted are lost, not banked; so are those after it is done.
  if (!q || !QuestDataOps::IsQuestStarted(*q) || IsQuestComplete(*q) || QuestDataOps::IsCompletedQuestClaimed(*q))
    return;
  QuestDataOps::AddProgress(*q, val);
  const std::string questID = id;
  if (IsQuestComplete(*q)) OnQuestFinish.Invoke(questID);
  OnAddProgress.Invoke(questID);
  const std::vector<std::string>* text = GetQuestPopUpText(*q);
  if (text && !text->empty())
    if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpTextLanguage(*text);
}

bool QuestManager::IsQuestStarted(const std::string& id) const {
  std::shared_ptr<QuestData> q = GetQuestData(id);
  return q && QuestDataOps::IsQuestStarted(*q);
}

bool QuestManager::IsQuestComplete(const std::string& id) const {
  std::shared_ptr<QuestData> q = GetQuestData(id);
  return q && IsQuestComplete(*q);
}

bool QuestManager::IsQuestComplete(const QuestData& record) const {
  // Without a description there is no goal to reach.
  const QuestNPC* npc = GetQuestNPC(record.QuestID);
  return npc && record.CurrentProgress >= npc->MaxProgress;
}

void QuestManager::ClaimCompletedQuest(const std::string& id) {
  QuestData* q = Record(id, "ClaimCompletedQuest");
  if (!q) return;
  q->isClaimed = true;
  AudioManager::Play("questFinish");
}

bool QuestManager::IsCompletedQuestClaimed(const std::string& id) const {
  std::shared_ptr<QuestData> q = GetQuestData(id);
  return q && QuestDataOps::IsCompletedQuestClaimed(*q);
}

std::shared_ptr<QuestData> QuestManager::GetQuestData(std::string_view id) const {
  if (!QuestDatas) return nullptr;
  for (const auto& q : *QuestDatas)
    if (q && q->QuestID == id) return q;
  return nullptr;
}

std::shared_ptr<QuestData> QuestManager::GetQuestDataOngoingProgress(std::string_view id) const {
  std::string current(id);
  // Chain links are data: a loop of claimed quests must end the walk, not hang the game.
  std::set<std::string> visited;
  while (visited.insert(current).second) {
    std::shared_ptr<QuestData> q = GetQuestData(current);
    if (!q) return nullptr;
    if (!QuestDataOps::IsCompletedQuestClaimed(*q)) return q;
    current = GetQuestNext(current);
    if (current.empty()) return nullptr;
  }
  Log::Error("QuestManager", "the quest chain from '" + std::string(id) + "' loops back to '" + current + "'");
  return nullptr;
}

float QuestManager::GetMaxProgress(const QuestData& record) const {
  const QuestNPC* npc = GetQuestNPC(record.QuestID);
  return npc ? static_cast<float>(npc->MaxProgress) : -1.0f;
}

std::string QuestManager::GetQuestIcon(std::string_view id) const {
  const QuestNPC* npc = GetQuestNPC(id);
  return npc ? npc->IconQuest : std::string();
}

const std::vector<std::string>* QuestManager::GetQuestDescriptions(std::string_view id) const {
  const QuestNPC* npc = GetQuestNPC(id);
  return npc ? &npc->QuestDescriptions : nullptr;
}

const std::vector<std::string>* QuestManager::GetQuestPopUpText(const QuestData& record) const {
  const QuestNPC* npc = GetQuestNPC(record.QuestID);
  return npc ? &npc->QuestPopUpText : nullptr;
}

std::string QuestManager::GetQuestNext(std::string_view id) const {
  const QuestNPC* npc = GetQuestNPC(id);
  return npc ? npc->NextQuestID : std::string();
}

const QuestNPC* QuestManager::GetQuestNPC(std::string_view id) const {
  for (const auto& npc : _questNPCs)
    if (npc.QuestID == id) return &npc;
  return nullptr;
}

void QuestManager::Reflect(TypeBuilder<QuestManager>& t) {
  Singleton<QuestManager>::Reflect(t);
  t.Field("_questNPCs", &QuestManager::_questNPCs);
  t.Method("StartQuest", &QuestManager::StartQuest);
  t.Method("ClaimCompletedQuest", &QuestManager::ClaimCompletedQuest);
}

NK_REGISTER_COMPONENT(QuestManager)

}  // namespace nk
