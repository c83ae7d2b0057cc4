// Sending one UI event to the handlers of an object, or of the nearest parent that has one.
#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nk::ExecuteEvents {

// Whether the object has an enabled component of an active object implementing H.
template <class H>
bool HasHandler(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object itself or its nearest parent with a handler of H; null when there is none.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every handler of H on the object, in component order; true if there was one. A
// handler may deactivate or destroy its object: the rest are checked again before each call.
template <class H, class D>
bool Execute(GameObject* go, D& data, void (H::*fn)(D&)) {
  if (!IsAlive(go)) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& r : targets) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    (dynamic_cast<H*>(c)->*fn)(data);
    any = true;
  }
  return any;
}

// Execute on the nearest object up the parents that handles H; returns that object (null
// when there was none, or when a handler destroyed it).
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*fn)(D&)) {
  Ref<GameObject> target = GetEventHandler<H>(go);
  if (target) Execute(target.Get(), data, fn);
  return target.Get();
}

}  // namespace nk::ExecuteEvents
