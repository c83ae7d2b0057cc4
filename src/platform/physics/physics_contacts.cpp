// Contacts: what touched in the last step, compared with the step before, as callbacks.
#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/physics/physics_impl.h"

namespace nk {

using namespace detail;

namespace {

// Solid contacts count from this separation down; Bullet keeps resting bodies a hair apart.
constexpr float COLLISION_DISTANCE = 0.005f;

struct RawPoint {
  ColliderRecord* a;  // lower id
  ColliderRecord* b;
  Vector3 point;
  Vector3 normal;  // from b towards a
  float distance;
  float impulse;
};

struct Directed {
  uint64_t selfId;
  uint64_t otherOwnerId;
  bool trigger;
  ColliderRecord* self;
  ColliderRecord* other;
  size_t first, count;  // a stretch of the pair's points in the raw list
  bool selfIsA;
};

struct Event {
  enum class Kind { Exit, Enter, Stay } kind;
  // An exit carries the state it ends; an enter or a stay names its state in the step's
  // contacts by index, so a pair that persists is not copied to be reported.
  ContactState state;
  size_t index = 0;
  Vector3 relativeVelocity{0, 0, 0};
  Vector3 impulse{0, 0, 0};
  std::vector<ContactPoint> points;  // colliders filled in at delivery
  std::vector<Ref<Collider>> pointOthers;
  Ref<Rigidbody> otherBody;
  bool otherBodyKnown = false;
};

bool SideAsleep(const ColliderRecord* r) {
  if (r->controller) return false;
  return !r->body || r->body->asleep();
}

bool SameKey(const Directed& a, const Directed& b) {
  return a.selfId == b.selfId && a.otherOwnerId == b.otherOwnerId && a.trigger == b.trigger;
}

int CompareKey(const ContactState& s, const Directed& d) {
  if (s.selfId != d.selfId) return s.selfId < d.selfId ? -1 : 1;
  if (s.otherOwnerId != d.otherOwnerId) return s.otherOwnerId < d.otherOwnerId ? -1 : 1;
  if (s.trigger != d.trigger) return s.trigger < d.trigger ? -1 : 1;
  return 0;
}

// The hook a contact event calls.
uint32_t HookOf(bool trigger, Event::Kind kind) {
  switch (kind) {
    case Event::Kind::Enter: return trigger ? HOOK_TRIGGER_ENTER : HOOK_COLLISION_ENTER;
    case Event::Kind::Stay: return trigger ? HOOK_TRIGGER_STAY : HOOK_COLLISION_STAY;
    case Event::Kind::Exit: return trigger ? HOOK_TRIGGER_EXIT : HOOK_COLLISION_EXIT;
  }
  return 0;
}

// Whether any component of the contact's objects overrides the hook: an event nobody can
// receive is not built at all (most resting and trigger contacts have no listener).
bool Listens(const ContactState& s, uint32_t hook) {
  const GameObject* self = s.selfObject.Get();
  const GameObject* owner = s.selfOwner.Get();
  return ((self ? self->hookUnion() : 0u) | (owner ? owner->hookUnion() : 0u)) & hook;
}

// Every live component with the hook on the contact's object, and on its body's object for a
// child collider. The receivers are taken before the first call, since a call may add or
// destroy components.
template <class F>
void Deliver(const ContactState& s, uint32_t hook, F&& call) {
  GameObject* targets[2] = {s.selfObject.Get(), s.selfOwner.Get()};
  for (GameObject* g : targets) {
    if (!g || !g->activeInHierarchy()) continue;
    constexpr size_t FEW = 8;
    std::pair<std::shared_ptr<detail::Handle>, Component*> few[FEW];
    std::vector<std::pair<std::shared_ptr<detail::Handle>, Component*>> more;
    size_t n = 0;
    for (const auto& c : g->components()) {
      if (!(c->HookMask() & hook)) continue;
      if (n < FEW) few[n] = {c->handle(), c.get()};
      else more.emplace_back(c->handle(), c.get());
      ++n;
    }
    for (size_t i = 0; i < n; ++i) {
      auto& [h, c] = i < FEW ? few[i] : more[i - FEW];
      if (h->alive && c->isActiveAndEnabled()) call(c);
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::UpdateContacts() {
  // 1. Touching points of collider pairs from Bullet's manifolds, in the order found.
  // Scratch kept between steps (a step never runs inside another), so a steady scene allocates nothing.
  static thread_local std::vector<RawPoint> raw;
  static thread_local std::vector<Directed> dirs;
  raw.clear();
  dirs.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRecord* r0 = ColliderOf(o0, pt.m_index0);
      ColliderRecord* r1 = ColliderOf(o1, pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      bool trigger = r0->trigger || r1->trigger;
      // Touching faces of a trigger are not an overlap.
      if (pt.getDistance() >= (trigger ? -Physics::TOUCH_TOLERANCE : COLLISION_DISTANCE)) continue;
      Vector3 p = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 n = FromBt(pt.m_normalWorldOnB);  // from object 1 towards object 0
      if (r0->id < r1->id) raw.push_back({r0, r1, p, n, pt.getDistance(), pt.getAppliedImpulse()});
      else raw.push_back({r1, r0, p, -n, pt.getDistance(), pt.getAppliedImpulse()});
    }
  }

  // 2. Each stretch of one pair's points seen from both sides, keyed by (collider, other
  // object). The points stay in the order found: sorting the sides brings a pair's stretches
  // together (a manifold between compound bodies may interleave pairs), in that order.
  for (size_t i = 0; i < raw.size();) {
    size_t j = i;
    while (j < raw.size() && raw[j].a == raw[i].a && raw[j].b == raw[i].b) ++j;
    ColliderRecord* a = raw[i].a;
    ColliderRecord* b = raw[i].b;
    if (RecordsMayTouch(a, b)) {
      bool trigger = a->trigger || b->trigger;
      dirs.push_back({a->id, b->ownerObject()->InstanceID(), trigger, a, b, i, j - i, true});
      dirs.push_back({b->id, a->ownerObject()->InstanceID(), trigger, b, a, i, j - i, false});
    }
    i = j;
  }
  std::sort(dirs.begin(), dirs.end(), [](const Directed& x, const Directed& y) {
    if (x.selfId != y.selfId) return x.selfId < y.selfId;
    if (x.otherOwnerId != y.otherOwnerId) return x.otherOwnerId < y.otherOwnerId;
    if (x.trigger != y.trigger) return x.trigger < y.trigger;
    if (x.other != y.other) return x.other->id < y.other->id;
    return x.first < y.first;
  });

  // 3. Compare with the contacts of the step before.
  static thread_local std::vector<ContactState> next;
  static thread_local std::vector<Event> exits, enters, stays;
  next.clear();
  exits.clear();
  enters.clear();
  stays.clear();
  next.reserve(contacts.size() + 8);
  auto exit = [&](ContactState& old) {
    if (Listens(old, HookOf(old.trigger, Event::Kind::Exit))) exits.push_back({Event::Kind::Exit, std::move(old)});
  };
  size_t oi = 0;
  auto fillCollision = [&](Event& e, size_t g0, size_t g1, bool entering) {
    const Directed& d0 = dirs[g0];
    if (d0.other->body) e.otherBody = d0.other->body->rb;
    e.otherBodyKnown = true;
    using When = PhysicsWorld::Impl::When;
    if (entering) {
      // Bullet often stops a fast body a step before its shapes touch: the impact speed is
      // the larger of the last two steps'.
      Vector3 last = VelocityAt(d0.other, When::BeforeStep) - VelocityAt(d0.self, When::BeforeStep);
      Vector3 earlier = VelocityAt(d0.other, When::BeforeEarlierStep) - VelocityAt(d0.self, When::BeforeEarlierStep);
      e.relativeVelocity = glm::length(earlier) > glm::length(last) ? earlier : last;
    } else {
      e.relativeVelocity = VelocityAt(d0.other, When::Now) - VelocityAt(d0.self, When::Now);
    }
    for (size_t k = g0; k < g1; ++k) {
      const Directed& d = dirs[k];
      for (size_t q = d.first; q < d.first + d.count; ++q) {
        const RawPoint& rp = raw[q];
        Vector3 n = d.selfIsA ? rp.normal : -rp.normal;
        e.points.push_back({rp.point, n, rp.distance, nullptr, nullptr});
        e.pointOthers.emplace_back(d.other->collider);
        e.impulse += n * rp.impulse;
      }
    }
  };
  for (size_t g = 0; g < dirs.size();) {
    size_t h = g;
    while (h < dirs.size() && SameKey(dirs[h], dirs[g])) ++h;
    while (oi < contacts.size() && CompareKey(contacts[oi], dirs[g]) < 0) exit(contacts[oi++]);
    const Directed& d = dirs[g];
    bool existed = oi < contacts.size() && CompareKey(contacts[oi], d) == 0;
    if (existed) {
      ContactState& s = next.emplace_back(std::move(contacts[oi++]));
      // Keep reporting the same collider while it still touches.
      bool still = false;
      for (size_t k = g; k < h; ++k) still = still || s.other.Get() == dirs[k].other->collider;
      if (!still) s.other = d.other->collider;
    } else {
      ContactState& s = next.emplace_back();
      s.selfId = d.selfId;
      s.otherOwnerId = d.otherOwnerId;
      s.trigger = d.trigger;
      s.self = d.self->collider;
      s.selfObject = d.self->go;
      GameObject* owner = d.self->ownerObject();
      s.selfOwner = owner != d.self->go ? owner : nullptr;
      s.other = d.other->collider;
      s.otherOwner = d.other->ownerObject();
    }
    const ContactState& kept = next.back();
    const size_t keptIndex = next.size() - 1;
    if (!existed) {
      if (Listens(kept, HookOf(kept.trigger, Event::Kind::Enter))) {
        Event& e = enters.emplace_back();
        e.kind = Event::Kind::Enter;
        e.index = keptIndex;
        if (!kept.trigger) fillCollision(e, g, h, true);
      }
    } else if (Listens(kept, HookOf(kept.trigger, Event::Kind::Stay))) {
      bool asleep = SideAsleep(d.self);
      for (size_t k = g; k < h; ++k) asleep = asleep && SideAsleep(dirs[k].other);
      if (kept.trigger || !asleep) {
        Event& e = stays.emplace_back();
        e.kind = Event::Kind::Stay;
        e.index = keptIndex;
        if (!kept.trigger) fillCollision(e, g, h, false);
      }
    }
    g = h;
  }
  for (; oi < contacts.size(); ++oi) exit(contacts[oi]);
  // Swapped, so both lists keep their storage from step to step.
  contacts.swap(next);
  next.clear();

  // 4. Callbacks: exits, enters, stays. Each may change the scene; pointers are re-read each time.
  for (auto* list : {&exits, &enters, &stays}) {
    for (Event& e : *list) {
      if (shuttingDown) return;
      // Nothing changes the step's contacts while they are delivered.
      const ContactState& s = e.kind == Event::Kind::Exit ? e.state : contacts[e.index];
      const uint32_t hook = HookOf(s.trigger, e.kind);
      if (s.trigger) {
        Deliver(s, hook, [&](Component* c) {
          Collider* other = s.other.Get();
          if (e.kind == Event::Kind::Enter) c->OnTriggerEnter(other);
          else if (e.kind == Event::Kind::Stay) c->OnTriggerStay(other);
          else c->OnTriggerExit(other);
        });
        continue;
      }
      Collision col;
      col.relativeVelocity = e.relativeVelocity;
      col.impulse = e.impulse;
      col.contacts = std::move(e.points);
      Deliver(s, hook, [&](Component* c) {
        // Re-read for each receiver: an earlier one may have removed something.
        col.collider = s.other.Get();
        col.rigidbody = !col.collider        ? nullptr
                        : e.otherBodyKnown ? e.otherBody.Get()
                                           : col.collider->attachedRigidbody();
        col.gameObject = col.collider ? s.otherOwner.Get() : nullptr;
        for (size_t k = 0; k < col.contacts.size(); ++k) {
          col.contacts[k].thisCollider = s.self.Get();
          col.contacts[k].otherCollider = e.pointOthers[k].Get();
        }
        if (e.kind == Event::Kind::Enter) c->OnCollisionEnter(col);
        else if (e.kind == Event::Kind::Stay) c->OnCollisionStay(col);
        else c->OnCollisionExit(col);
      });
    }
  }
  exits.clear();
  enters.clear();
  stays.clear();
}

}  // namespace nk
