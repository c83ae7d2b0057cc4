// 2D contact relays: each passes its one kind of flat contact on to its event.
#include "core/contact_relays_2d.h"

#include "core/collider_2d.h"

namespace nk {

// An event with no listeners and no wired calls does nothing when raised.
void OnTriggerEnter2DEvent::OnTriggerEnter2D(Collider2D* other) { onTriggerEnter2D.Invoke(other); }
void OnTriggerStay2DEvent::OnTriggerStay2D(Collider2D* other) { onTriggerStay2D.Invoke(other); }
void OnTriggerExit2DEvent::OnTriggerExit2D(Collider2D* other) { onTriggerExit2D.Invoke(other); }
void OnCollisionEnter2DEvent::OnCollisionEnter2D(const Collision2D& collision) { onCollisionEnter2D.Invoke(collision); }
void OnCollisionStay2DEvent::OnCollisionStay2D(const Collision2D& collision) { onCollisionStay2D.Invoke(collision); }
void OnCollisionExit2DEvent::OnCollisionExit2D(const Collision2D& collision) { onCollisionExit2D.Invoke(collision); }

NK_REGISTER_COMPONENT(OnTriggerEnter2DEvent)
NK_REGISTER_COMPONENT(OnTriggerStay2DEvent)
NK_REGISTER_COMPONENT(OnTriggerExit2DEvent)
NK_REGISTER_COMPONENT(OnCollisionEnter2DEvent)
NK_REGISTER_COMPONENT(OnCollisionStay2DEvent)
NK_REGISTER_COMPONENT(OnCollisionExit2DEvent)

}  // namespace nk
