// NPCQuestScript: the quest giver on a character (the guard, the electrician, the mother, the
// story's people). It offers the ongoing quest of its chain in a bubble over the head, starts
// and hands in quests when the player talks to it at its talk point, takes the items brought
// for delivery quests, and puts the character to work when the chain is done.
#pragma once
#include <string>

#include "characters/npc_canvas_script.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "player/entity_enum.h"
#include "player/i_trigger_event.h"
#include "quests/quest_npc_type.h"

namespace nk {

class Image;
class LanguageText;
class Text;
class NPCQuestScript;
class World;

// The quest bubble: the mark while a quest waits to be taken, else the task with its progress
// or its done mark.
class NPCQuestCanvasScript : public NPCCanvasScript {
  NK_COMPONENT(NPCQuestCanvasScript)
 public:
  static void Reflect(TypeBuilder<NPCQuestCanvasScript>& t);

  Ref<GameObject> availableQuestMarker;
  Ref<GameObject> questDescriptionBubble;
  Ref<GameObject> onProgress;
  Ref<LanguageText> descText;
  Ref<Image> icon;
  Ref<Text> progressText;
  Ref<GameObject> completed;
  std::string _questID;

  void SetQuestAvailable();
  void SetQuestOnProgress(const std::string& id);
  void UpdateProgress(const std::string& id);
  void QuestFinished(const std::string& id);

 private:
  Subscription progress_, finish_;
};

// The talk point: the zone in front of a giver where the interact control talks to it.
class OnTriggerEnterNPCQuest : public Component, public ITriggerEvent {
  NK_COMPONENT(OnTriggerEnterNPCQuest)
 public:
  static void Reflect(TypeBuilder<OnTriggerEnterNPCQuest>& t);

  Ref<NPCQuestScript> questScript;

  void Execute() override;
  // The player stands at no talk point any more.
  void Disable();
};

class NPCQuestScript : public Component {
  NK_COMPONENT(NPCQuestScript)
 public:
  static void Reflect(TypeBuilder<NPCQuestScript>& t);

  QuestNPCType NPC_Type = QuestNPCType::Satpam;
  Ref<GameObject> interactionTrigger;
  Ref<NPCQuestCanvasScript> canvas;
  std::string quest1ID;
  // The id of the quest on offer now; empty when the chain is finished.
  std::string _currentQuest;
  bool _isSetUnlockNPC = true;

  // The delivery this giver takes, and the quest it counts for (empty: none).
  static bool DeliveryOf(QuestNPCType type, EntityEnum& kind, std::string& questId);

  void RefreshCurrQuest();
  void InteractQuestNPC();
  void SetQuestCanvas(bool isActive);
  // Whether the item `go` was taken as a delivery (counted and destroyed).
  bool TryTakeDelivery(GameObject* go);
  bool HasQuest() const { return !_currentQuest.empty(); }
  // Every quest of the chain handed in at once and the worker at his post, as a scene started
  // with the chain finished (the console's hire).
  void FinishChainAtOnce();
  // The giver of a chain in the scene, or null.
  static NPCQuestScript* Of(World& world, QuestNPCType type);

  void Start() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Collider* other) override;

 private:
  // The bubble and talk point for the current quest (scene start and refresh).
  void ShowCurrentQuest();
  void ShowDeliveredItem(bool shown);
  void SetTalkPoint(bool shown);
};

}  // namespace nk
