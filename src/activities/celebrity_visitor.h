// CelebrityVisitor: what the three famous visitors share. Each stands with a talk point and
// gives the café a one-time gift when the player talks to them; the gift is recorded by its
// update id in the save, so it is given once per save, and the visitor can no longer be used.
#pragma once
#include <string>
#include <vector>

#include "activities/talk_prompt.h"
#include "persistence/update_id.h"
#include "platform/core/component.h"
#include "platform/physics/box_collider.h"
#include "player/i_trigger_event.h"

namespace nk {


class CelebrityVisitor : public Component, public ITriggerEvent, public ITalkPrompt {
 public:
  Ref<GameObject> _interact;     // the marker over the visitor while the gift waits
  Ref<BoxCollider> _collider;    // found at start

  // Makes the gift (if not yet recorded), records it and plays the sound; then shows the state.
  void Execute() override;
  std::vector<std::string> TalkPrompt() const override;
  // Collider and marker on while the gift waits, off once it is recorded.
  virtual void UpdateCanvas();
  bool IsGiven() const;

  // The visitor's name as the player reads it, its update id, and its sound.
  virtual std::vector<std::string> DisplayName() const = 0;
  virtual UpdateID GiftID() const = 0;
  virtual const char* GiftSound() const = 0;
  // The gift objects of the last talk, while they exist.
  const std::vector<Ref<GameObject>>& LastGift() const { return gift_; }

  void Start() override;

 protected:
  // Makes the gift's objects; the caller moves them among the café's items.
  virtual std::vector<GameObject*> MakeGift() = 0;
  // A copy of `templ` at `node`, made as the node's child.
  GameObject* MakeAt(GameObject* templ, Transform* node);

 private:
  std::vector<Ref<GameObject>> gift_;
};

// Every visitor in the scene, in scene order.
std::vector<CelebrityVisitor*> FindCelebrities(World& world);

}  // namespace nk
