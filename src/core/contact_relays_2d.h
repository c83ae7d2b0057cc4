// 2D contact relays: components that turn their object's flat contacts (Collider2D) into
// scene events, so scene data can wire a reaction to a contact without a component of its own.
#pragma once
#include "core/event_types.h"
#include "platform/core/component.h"

namespace nk {

class OnTriggerEnter2DEvent : public Component {
  NK_COMPONENT(OnTriggerEnter2DEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerEnter2DEvent>& t) { t.Default("onTriggerEnter2D", &OnTriggerEnter2DEvent::onTriggerEnter2D); }
  Collider2DEvent onTriggerEnter2D;
  void OnTriggerEnter2D(Collider2D* other) override;
};

class OnTriggerStay2DEvent : public Component {
  NK_COMPONENT(OnTriggerStay2DEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerStay2DEvent>& t) { t.Default("onTriggerStay2D", &OnTriggerStay2DEvent::onTriggerStay2D); }
  Collider2DEvent onTriggerStay2D;
  void OnTriggerStay2D(Collider2D* other) override;
};

class OnTriggerExit2DEvent : public Component {
  NK_COMPONENT(OnTriggerExit2DEvent)
 public:
  static void Reflect(TypeBuilder<OnTriggerExit2DEvent>& t) { t.Default("onTriggerExit2D", &OnTriggerExit2DEvent::onTriggerExit2D); }
  Collider2DEvent onTriggerExit2D;
  void OnTriggerExit2D(Collider2D* other) override;
};

class OnCollisionEnter2DEvent : public Component {
  NK_COMPONENT(OnCollisionEnter2DEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionEnter2DEvent>& t) { t.Default("onCollisionEnter2D", &OnCollisionEnter2DEvent::onCollisionEnter2D); }
  Collision2DEvent onCollisionEnter2D;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

class OnCollisionStay2DEvent : public Component {
  NK_COMPONENT(OnCollisionStay2DEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionStay2DEvent>& t) { t.Default("onCollisionStay2D", &OnCollisionStay2DEvent::onCollisionStay2D); }
  Collision2DEvent onCollisionStay2D;
  void OnCollisionStay2D(const Collision2D& collision) override;
};

class OnCollisionExit2DEvent : public Component {
  NK_COMPONENT(OnCollisionExit2DEvent)
 public:
  static void Reflect(TypeBuilder<OnCollisionExit2DEvent>& t) { t.Default("onCollisionExit2D", &OnCollisionExit2DEvent::onCollisionExit2D); }
  Collision2DEvent onCollisionExit2D;
  void OnCollisionExit2D(const Collision2D& collision) override;
};

}  // namespace nk
