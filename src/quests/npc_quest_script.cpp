// The quest giver, its bubble and its talk point.
#include "quests/npc_quest_script.h"

#include <algorithm>

#include "characters/emak_script.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/entity_enum_flag.h"
#include "player/player_interact_script.h"
#include "quests/quest_manager.h"
#include "story/story_manager.h"
#include "ui/language_text.h"

namespace nk {

// ---------------------------------------------------------------- the bubble

void NPCQuestCanvasScript::Reflect(TypeBuilder<NPCQuestCanvasScript>& t) {
  t.Default("mainCam", &NPCQuestCanvasScript::mainCam);
  t.Field("availableQuestMarker", &NPCQuestCanvasScript::availableQuestMarker);
  t.Field("questDescriptionBubble", &NPCQuestCanvasScript::questDescriptionBubble);
  t.Field("onProgress", &NPCQuestCanvasScript::onProgress);
  t.Field("descText", &NPCQuestCanvasScript::descText);
  t.Field("icon", &NPCQuestCanvasScript::icon);
  t.Field("progressText", &NPCQuestCanvasScript::progressText);
  t.Field("completed", &NPCQuestCanvasScript::completed);
  t.Default("_questID", &NPCQuestCanvasScript::_questID);
  t.Method("SetQuestAvailable", &NPCQuestCanvasScript::SetQuestAvailable);
}
NK_REGISTER_COMPONENT(NPCQuestCanvasScript)

namespace {
void Show(const Ref<GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void NPCQuestCanvasScript::SetQuestAvailable() {
  Show(availableQuestMarker, true);
  Show(questDescriptionBubble, false);
}

void NPCQuestCanvasScript::SetQuestOnProgress(const std::string& id) {
  Show(availableQuestMarker, false);
  Show(questDescriptionBubble, true);
  Show(onProgress, true);
  Show(completed, false);
  _questID = id;
  QuestManager* q = QuestManager::Instance();
  if (!q) return;
  if (LanguageText* d = descText.Get())
    if (const std::vector<std::string>* texts = q->GetQuestDescriptions(id)) {
      d->stringText = *texts;
      d->UpdateCurrentLanguage();
    }
  if (Image* i = icon.Get()) i->SetSprite(q->GetQuestIcon(id));
  if (q->IsQuestComplete(id)) QuestFinished(id);
  else UpdateProgress(id);
  // Each subscription replaces the last one, so the bubble never listens twice.
  Ref<NPCQuestCanvasScript> self(this);
  progress_ = Subscription(q->OnAddProgress, [self](const std::string& quest) {
    if (self) self->UpdateProgress(quest);
  });
  finish_ = Subscription(q->OnQuestFinish, [self](const std::string& quest) {
    if (self) self->QuestFinished(quest);
  });
}

void NPCQuestCanvasScript::UpdateProgress(const std::string& id) {
  if (id != _questID) return;
  QuestManager* q = QuestManager::Instance();
  std::shared_ptr<QuestData> record = q ? q->GetQuestData(id) : nullptr;
  if (!record || !progressText) return;
  progressText->text = std::to_string(std::max(0, record->CurrentProgress)) + "/" +
                       std::to_string(static_cast<int>(q->GetMaxProgress(*record)));
}

void NPCQuestCanvasScript::QuestFinished(const std::string& id) {
  if (id != _questID) return;
  UpdateProgress(id);
  Show(onProgress, false);
  Show(completed, true);
}

// ---------------------------------------------------------------- the talk point

void OnTriggerEnterNPCQuest::Reflect(TypeBuilder<OnTriggerEnterNPCQuest>& t) {
  t.Field("questScript", &OnTriggerEnterNPCQuest::questScript);
  t.Method("Execute", &OnTriggerEnterNPCQuest::Execute);
  t.Method("Disable", &OnTriggerEnterNPCQuest::Disable);
}
NK_REGISTER_COMPONENT(OnTriggerEnterNPCQuest)

void OnTriggerEnterNPCQuest::Execute() {
  if (NPCQuestScript* giver = questScript.Get()) giver->InteractQuestNPC();
}

void OnTriggerEnterNPCQuest::Disable() {
  GameManager* gm = GameManager::Instance();
  PlayerInteractScript* hands = gm ? gm->playerInteractScript.Get() : nullptr;
  if (hands && hands->CurrentTriggerEvent()) hands->ClearTriggerEvent();
}

// ---------------------------------------------------------------- the giver

void NPCQuestScript::Reflect(TypeBuilder<NPCQuestScript>& t) {
  t.Field("NPC_Type", &NPCQuestScript::NPC_Type);
  t.Field("interactionTrigger", &NPCQuestScript::interactionTrigger);
  t.Field("canvas", &NPCQuestScript::canvas);
  t.Default("quest1ID", &NPCQuestScript::quest1ID);
  t.Default("_currentQuest", &NPCQuestScript::_currentQuest);
  t.Default("_isSetUnlockNPC", &NPCQuestScript::_isSetUnlockNPC);
  t.Method("RefreshCurrQuest", &NPCQuestScript::RefreshCurrQuest);
  t.Method("InteractQuestNPC", &NPCQuestScript::InteractQuestNPC);
  t.Method("SetQuestCanvas", &NPCQuestScript::SetQuestCanvas);
}
NK_REGISTER_COMPONENT(NPCQuestScript)

bool NPCQuestScript::DeliveryOf(QuestNPCType type, EntityEnum& kind, std::string& questId) {
  switch (type) {
    case QuestNPCType::Satpam:
      kind = EntityEnum::Pentungan, questId = QuestManager::QUEST_SATPAM_2_ID;
      return true;
    case QuestNPCType::Listrik:
      kind = EntityEnum::Toolbox, questId = QuestManager::QUEST_LISTRIK_2_ID;
      return true;
    case QuestNPCType::Emak:
      kind = EntityEnum::Sendal, questId = QuestManager::QUEST_EMAK_2_ID;
      return true;
    case QuestNPCType::Story:
      kind = EntityEnum::Mangkok, questId = QuestManager::QUEST_STORY_2_ID;
      return true;
  }
  return false;
}

void NPCQuestScript::Start() {
  quest1ID = std::string(QuestManager::FirstQuestOf(NPC_Type));
  QuestManager* q = QuestManager::Instance();
  std::shared_ptr<QuestData> ongoing = q ? q->GetQuestDataOngoingProgress(quest1ID) : nullptr;
  if (ongoing) {
    _currentQuest = ongoing->QuestID;
    ShowCurrentQuest();
  } else {
    _currentQuest.clear();
    SetTalkPoint(false);
    SetQuestCanvas(false);
    if (_isSetUnlockNPC)
      if (GameManager* gm = GameManager::Instance()) gm->SetNPCUnlock(NPC_Type);
    ShowDeliveredItem(true);
  }
  // The story places its people for the chapter reached, after the giver set its own state.
  if (NPC_Type == QuestNPCType::Story)
    if (StoryManager* story = StoryManager::Instance())
      story->SetInitialStates(_currentQuest, q && !_currentQuest.empty() && q->IsQuestStarted(_currentQuest),
                              q && !_currentQuest.empty() && q->IsQuestComplete(_currentQuest));
}

void NPCQuestScript::ShowCurrentQuest() {
  QuestManager* q = QuestManager::Instance();
  if (!q) return;
  SetTalkPoint(true);
  SetQuestCanvas(true);
  const bool started = q->IsQuestStarted(_currentQuest);
  if (NPCQuestCanvasScript* bubble = canvas.Get()) {
    if (started) bubble->SetQuestOnProgress(_currentQuest);
    else bubble->SetQuestAvailable();
  }
  // The item shows once it was brought: the last quest of the chain is complete.
  ShowDeliveredItem(q->IsQuestComplete(_currentQuest) && q->GetQuestNext(_currentQuest).empty());
}

void NPCQuestScript::RefreshCurrQuest() {
  QuestManager* q = QuestManager::Instance();
  std::shared_ptr<QuestData> ongoing = q ? q->GetQuestDataOngoingProgress(quest1ID) : nullptr;
  if (!ongoing) return;
  _currentQuest = ongoing->QuestID;
  ShowCurrentQuest();
}

void NPCQuestScript::InteractQuestNPC() {
  QuestManager* q = QuestManager::Instance();
  if (!q || _currentQuest.empty()) return;
  if (!q->IsQuestStarted(_currentQuest)) {
    q->StartQuest(_currentQuest);
    if (NPCQuestCanvasScript* bubble = canvas.Get()) bubble->SetQuestOnProgress(_currentQuest);
    if (NPC_Type == QuestNPCType::Story)
      if (StoryManager* story = StoryManager::Instance()) story->StartStartingCutscene(_currentQuest);
    return;
  }
  if (!q->IsQuestComplete(_currentQuest)) return;
  const std::string claimed = _currentQuest;
  if (NPC_Type == QuestNPCType::Story)
    if (StoryManager* story = StoryManager::Instance()) story->StartEndingCutscene(claimed);
  q->ClaimCompletedQuest(claimed);
  const std::string next = q->GetQuestNext(claimed);
  if (!next.empty() && q->GetQuestData(next)) {
    _currentQuest = next;
    if (NPCQuestCanvasScript* bubble = canvas.Get()) bubble->SetQuestAvailable();
    return;
  }
  _currentQuest.clear();
  SetQuestCanvas(false);
  SetTalkPoint(false);
  if (GameObject* point = interactionTrigger.Get())
    if (auto* talk = point->GetComponent<OnTriggerEnterNPCQuest>()) talk->Disable();
  if (_isSetUnlockNPC)
    if (GameManager* gm = GameManager::Instance()) gm->UnlockNPC(NPC_Type);
}

void NPCQuestScript::FinishChainAtOnce() {
  QuestManager* q = QuestManager::Instance();
  if (!q) return;
  for (std::string id = quest1ID.empty() ? std::string(QuestManager::FirstQuestOf(NPC_Type)) : quest1ID; !id.empty();
       id = q->GetQuestNext(id)) {
    std::shared_ptr<QuestData> record = q->GetQuestData(id);
    if (!record) break;
    record->CurrentProgress = std::max(record->CurrentProgress, static_cast<int>(std::max(0.0f, q->GetMaxProgress(*record))));
    record->isClaimed = true;
  }
  _currentQuest.clear();
  SetTalkPoint(false);
  SetQuestCanvas(false);
  if (_isSetUnlockNPC)
    if (GameManager* gm = GameManager::Instance()) gm->SetNPCUnlock(NPC_Type);
  ShowDeliveredItem(true);
}

NPCQuestScript* NPCQuestScript::Of(World& world, QuestNPCType type) {
  for (NPCQuestScript* giver : world.FindObjectsOfType<NPCQuestScript>())
    if (giver->NPC_Type == type) return giver;
  return nullptr;
}

void NPCQuestScript::SetQuestCanvas(bool isActive) {
  if (NPCQuestCanvasScript* bubble = canvas.Get())
    if (bubble->gameObject()->activeSelf() != isActive) bubble->gameObject()->SetActive(isActive);
}

void NPCQuestScript::SetTalkPoint(bool shown) {
  if (interactionTrigger && interactionTrigger->activeSelf() != shown) interactionTrigger->SetActive(shown);
}

bool NPCQuestScript::TryTakeDelivery(GameObject* go) {
  if (!go) return false;
  auto* flag = go->GetComponent<EntityEnumFlag>();
  if (!flag) flag = go->GetComponentInParent<EntityEnumFlag>();
  EntityEnum kind{};
  std::string quest;
  if (!flag || !DeliveryOf(NPC_Type, kind, quest) || flag->GetEntityEnum() != kind) return false;
  QuestManager* q = QuestManager::Instance();
  // Brought before the quest was taken, it stays where it fell.
  if (!q || !q->IsQuestStarted(quest)) return false;
  q->AddQuestProgress(quest, 1);
  ShowDeliveredItem(true);
  go = flag->gameObject();
  go->world()->Destroy(go);
  return true;
}

void NPCQuestScript::OnCollisionEnter(const Collision& c) { TryTakeDelivery(c.gameObject); }

void NPCQuestScript::OnTriggerEnter(Collider* other) {
  if (other) TryTakeDelivery(other->gameObject());
}

void NPCQuestScript::ShowDeliveredItem(bool shown) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (NPC_Type) {
    case QuestNPCType::Satpam:
      if (SatpamScript* g = gm->satpamScript.Get()) g->SetPentungan(shown);
      break;
    case QuestNPCType::Listrik:
      if (NPCListrikScript* e = gm->tukangListrikScript.Get()) e->SetToolbox(shown);
      break;
    case QuestNPCType::Emak:
      if (EmakScript* m = gm->emakScript.Get()) m->SetSendal(shown);
      break;
    case QuestNPCType::Story:
      break;
  }
}

}  // namespace nk
