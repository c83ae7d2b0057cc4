// CelebrityVisitor: the one-time gift, its record in the save and the visitor's state.
#include "activities/celebrity_visitor.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "player/player_interact_script.h"

namespace nk {

void CelebrityVisitor::Start() {
  if (!_collider) _collider = GetComponent<BoxCollider>();
  UpdateCanvas();
}

bool CelebrityVisitor::IsGiven() const {
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  return save && save->IsUpdateCompleted(GiftID());
}

void CelebrityVisitor::UpdateCanvas() {
  const bool given = IsGiven();
  if (BoxCollider* c = _collider.Get()) c->SetEnabled(!given);
  if (GameObject* marker = _interact.Get()) marker->SetActive(!given);
}

std::vector<std::string> CelebrityVisitor::TalkPrompt() const {
  std::vector<std::string> name = DisplayName();
  return {"{Interact}: talk to " + name[0], "{Interact}: ngobrol sama " + name[1]};
}

GameObject* CelebrityVisitor::MakeAt(GameObject* templ, Transform* node) {
  if (!templ || !node) return nullptr;
  return gameObject()->world()->Instantiate(templ, node->position(), node->rotation(), node);
}

void CelebrityVisitor::Execute() {
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  if (save && !save->IsUpdateCompleted(GiftID())) {
    GameManager* gm = GameManager::Instance();
    gift_.clear();
    for (GameObject* go : MakeGift()) {
      if (!go) continue;
      if (gm && gm->WarnetItemParent) go->transform()->SetParent(gm->WarnetItemParent.Get(), true);
      gift_.emplace_back(go);
    }
    save->AddUpdateCompleted(GiftID(), false);
    AudioManager::Play(GiftSound());
    if (gm)
      if (PlayerInteractScript* hands = gm->playerInteractScript.Get()) hands->ClearTriggerEvent();
  }
  UpdateCanvas();
}

std::vector<CelebrityVisitor*> FindCelebrities(World& world) {
  return world.FindObjectsOfType<CelebrityVisitor>(true);
}

}  // namespace nk
