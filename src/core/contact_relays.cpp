// Contact relays: each passes its one kind of contact on to its event.
#include "core/contact_relays.h"

// Raising an event needs the complete argument types.
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace nk {

// An event with no listeners and no wired calls does nothing when raised.
void OnTriggerEnterEvent::OnTriggerEnter(Collider* other) { onTriggerEnter.Invoke(other); }
void OnTriggerStayEvent::OnTriggerStay(Collider* other) { onTriggerStay.Invoke(other); }
void OnTriggerExitEvent::OnTriggerExit(Collider* other) { onTriggerExit.Invoke(other); }
void OnCollisionEnterEvent::OnCollisionEnter(const Collision& c) { onCollisionEnter.Invoke(c); }
void OnCollisionStayEvent::OnCollisionStay(const Collision& c) { onCollisionStay.Invoke(c); }
void OnCollisionExitEvent::OnCollisionExit(const Collision& c) { onCollisionExit.Invoke(c); }

NK_REGISTER_COMPONENT(OnTriggerEnterEvent)
NK_REGISTER_COMPONENT(OnTriggerStayEvent)
NK_REGISTER_COMPONENT(OnTriggerExitEvent)
NK_REGISTER_COMPONENT(OnCollisionEnterEvent)
NK_REGISTER_COMPONENT(OnCollisionStayEvent)
NK_REGISTER_COMPONENT(OnCollisionExitEvent)

}  // namespace nk
