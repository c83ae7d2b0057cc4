// ITriggerEvent: what an interaction point does when the player uses it. Called once to enter
// the interaction and once to leave it; the point keeps its own state to tell the two apart.
#pragma once

namespace nk {

class GameObject;

class ITriggerEvent {
 public:
  virtual ~ITriggerEvent() = default;
  virtual void Execute() = 0;

  // The first component of `go` that is an interaction point, or null.
  static ITriggerEvent* On(const GameObject* go);
};

}  // namespace nk
