// Flat contacts between 2D colliders, and the circle overlap query.
#include "core/physics_2d.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace nk {

void Physics2D::Add(Collider2D* c) {
  for (const auto& r : colliders_)
    if (r.Get() == c) return;
  colliders_.emplace_back(c);
}

void Physics2D::Remove(Collider2D* c) {
  std::erase_if(colliders_, [c](const Ref<Collider2D>& r) { return !r || r.Get() == c; });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const RectTransform* space, Vector2 point, float radius) {
  World* w = World::CurrentOrNull();
  Physics2D* self = w ? w->FindService<Physics2D>() : nullptr;
  if (!self) return {};
  // The circle in the colliders' flat space.
  const Canvas* canvas = space ? space->rootCanvas() : nullptr;
  Vector2 center = point;
  float r = radius;
  if (space) {
    Matrix4 m = space->localToCanvasMatrix();
    center = Vector2(m * Vector4(point, 0, 1));
    r = radius * std::max(glm::length(Vector2(m[0])), glm::length(Vector2(m[1])));
  }
  std::vector<std::pair<float, Collider2D*>> found;
  for (const auto& ref : self->colliders_) {
    Collider2D* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    bool ui = false;
    const Canvas* cs = c->Space(ui);
    if (ui != (space != nullptr) || cs != canvas) continue;
    float d = Collider2D::Distance(c->Place(), center);
    if (d <= r) found.emplace_back(d, c);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Collider2D*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

void Physics2D::FixedStep(float) {
  if (shuttingDown_) return;
  // 1. Pairs that touch now, as directed contacts sorted like the kept ones.
  // Each collider's shape and flat space are found once per step, not once per pair.
  struct Live {
    Collider2D* c;
    Collider2D::Placed p;
    const Canvas* canvas;
    bool ui;
  };
  std::vector<Live> live;
  for (const auto& ref : colliders_) {
    Collider2D* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    bool ui = false;
    const Canvas* canvas = c->Space(ui);
    live.push_back({c, c->Place(), canvas, ui});
  }
  std::vector<Contact> next;
  for (size_t i = 0; i < live.size(); ++i) {
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D* a = live[i].c;
      Collider2D* b = live[j].c;
      bool sameSpace = live[i].ui == live[j].ui && live[i].canvas == live[j].canvas;
      if (a->gameObject() == b->gameObject() || !sameSpace || !Collider2D::Overlap(live[i].p, live[j].p)) continue;
      bool trigger = a->isTrigger || b->isTrigger;
      for (auto [s, o] : {std::pair{a, b}, std::pair{b, a}}) {
        Contact k;
        k.selfId = s->InstanceID();
        k.otherId = o->InstanceID();
        k.self = s;
        k.other = o;
        k.selfObject = s->gameObject();
        k.trigger = trigger;
        next.push_back(std::move(k));
      }
    }
  }
  auto less = [](const Contact& x, const Contact& y) {
    return x.selfId != y.selfId ? x.selfId < y.selfId : x.otherId < y.otherId;
  };
  std::sort(next.begin(), next.end(), less);

  // 2. Compare with the contacts of the last step.
  std::vector<Contact> exits, enters, stays;
  size_t oi = 0, ni = 0;
  while (oi < contacts_.size() || ni < next.size()) {
    if (ni == next.size() || (oi < contacts_.size() && less(contacts_[oi], next[ni]))) {
      exits.push_back(std::move(contacts_[oi++]));
    } else if (oi == contacts_.size() || less(next[ni], contacts_[oi])) {
      enters.push_back(next[ni++]);
    } else {
      // A pair that turns from trigger to solid (or back) keeps its first kind until it parts.
      next[ni].trigger = contacts_[oi].trigger;
      stays.push_back(next[ni++]);
      ++oi;
    }
  }
  contacts_ = std::move(next);

  // 3. Hooks; each may change the scene, so everything is read back through Refs.
  for (const Contact& c : exits) Deliver(c, Kind::Exit);
  for (const Contact& c : enters) Deliver(c, Kind::Enter);
  for (const Contact& c : stays) Deliver(c, Kind::Stay);
}

void Physics2D::Deliver(const Contact& c, Kind kind) {
  if (shuttingDown_) return;
  GameObject* go = c.selfObject.Get();
  if (!go || !go->activeInHierarchy()) return;
  std::vector<std::pair<std::shared_ptr<detail::Handle>, Component*>> comps;
  comps.reserve(go->components().size());
  for (const auto& comp : go->components()) comps.emplace_back(comp->handle(), comp.get());
  for (auto& [h, comp] : comps) {
    if (!h->alive || !comp->isActiveAndEnabled()) continue;
    Collider2D* other = c.other.Get();
    if (c.trigger) {
      if (kind == Kind::Enter) comp->OnTriggerEnter2D(other);
      else if (kind == Kind::Stay) comp->OnTriggerStay2D(other);
      else comp->OnTriggerExit2D(other);
      continue;
    }
    Collision2D col{other, c.self.Get(), other ? other->gameObject() : nullptr};
    if (kind == Kind::Enter) comp->OnCollisionEnter2D(col);
    else if (kind == Kind::Stay) comp->OnCollisionStay2D(col);
    else comp->OnCollisionExit2D(col);
  }
}

}  // namespace nk
