// OnTriggerEventKelvaro: the second celebrity, Kelvaro, who gives the café a special poster: it
// shows one picture while carried and its special one once hung on a wall.
#pragma once
#include <string>

#include "activities/celebrity_visitor.h"

namespace nk {

class OnTriggerEventKelvaro : public CelebrityVisitor {
  NK_COMPONENT(OnTriggerEventKelvaro)
 public:
  Ref<GameObject> _poster;         // the catalogue's poster object
  std::string _textureIDPickup;    // poster id while it is carried
  std::string _textureIDPlaced;    // poster id once it is placed
  Ref<Transform> _transform;       // where the poster is made

  std::vector<std::string> DisplayName() const override { return {"Kelvaro", "Kelvaro"}; }
  UpdateID GiftID() const override { return UpdateID::KelvaroPoster; }
  const char* GiftSound() const override { return "basketcheer1"; }
  static void Reflect(TypeBuilder<OnTriggerEventKelvaro>& t);

  // Marks the poster on `go` special, showing `pickup` and switching to `placed` when hung;
  // false when the object has no poster component (it is then a plain poster).
  static bool MakeSpecialPoster(GameObject* go, const std::string& pickup, const std::string& placed);

 protected:
  std::vector<GameObject*> MakeGift() override;
};

}  // namespace nk
