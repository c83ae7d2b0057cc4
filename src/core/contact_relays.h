// Contact relays: components that turn their object's 3D contacts into scene events, so scene
// data can wire a reaction to a contact without a component of its own.
#pragma once
#include "core/event_types.h"
#include "platform/core/component.h"

namespace nk {

class OnTriggerEnterEvent : public Component {
  NK_COMPONENT(OnTriggerEnterEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerEnterEvent>& t) { t.Default("onTriggerEnter", &OnTriggerEnterEvent::onTriggerEnter); }
  ColliderEvent onTriggerEnter;
  void OnTriggerEnter(Collider* other) override;
};

class OnTriggerStayEvent : public Component {
  NK_COMPONENT(OnTriggerStayEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerStayEvent>& t) { t.Default("onTriggerStay", &OnTriggerStayEvent::onTriggerStay); }
  ColliderEvent onTriggerStay;
  void OnTriggerStay(Collider* other) override;
};

class OnTriggerExitEvent : public Component {
  NK_COMPONENT(OnTriggerExitEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerExitEvent>& t) { t.Default("onTriggerExit", &OnTriggerExitEvent::onTriggerExit); }
  ColliderEvent onTriggerExit;
  void OnTriggerExit(Collider* other) override;
};

class OnCollisionEnterEvent : public Component {
  NK_COMPONENT(OnCollisionEnterEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionEnterEvent>& t) {
    t.Default("onCollisionEnter", &OnCollisionEnterEvent::onCollisionEnter);
  }
  CollisionEvent onCollisionEnter;
  void OnCollisionEnter(const Collision& collision) override;
};

class OnCollisionStayEvent : public Component {
  NK_COMPONENT(OnCollisionStayEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionStayEvent>& t) {
    t.Default("onCollisionStay", &OnCollisionStayEvent::onCollisionStay);
  }
  CollisionEvent onCollisionStay;
  void OnCollisionStay(const Collision& collision) override;
};

class OnCollisionExitEvent : public Component {
  NK_COMPONENT(OnCollisionExitEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionExitEvent>& t) {
    t.Default("onCollisionExit", &OnCollisionExitEvent::onCollisionExit);
  }
  CollisionEvent onCollisionExit;
  void OnCollisionExit(const Collision& collision) override;
};

}  // namespace nk
