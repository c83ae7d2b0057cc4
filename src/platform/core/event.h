// Event<Args...>: a multicast event. Listeners run in the order added; adding or removing
// while it is being raised is safe (a listener added during a raise runs from the next one).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nk {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() = default;
  // Copies start empty: listeners belong to the object that subscribed, not to its copy.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

  ListenerToken Add(Fn fn) {
    ListenerToken t = ++state_->next;
    state_->items.push_back({t, std::move(fn), true});
    return t;
  }
  void Remove(ListenerToken t) {
    for (auto& it : state_->items)
      if (it.token == t) it.live = false;
    if (state_->depth == 0) Compact();
  }
  void RemoveAll() {
    for (auto& it : state_->items) it.live = false;
    if (state_->depth == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& it : state_->items) n += it.live ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) const {
    auto keep = state_;  // a listener may destroy the event's owner
    size_t n = keep->items.size();
    ++keep->depth;
    for (size_t i = 0; i < n && i < keep->items.size(); ++i) {
      if (!keep->items[i].live) continue;
      Fn fn = keep->items[i].fn;  // the vector may grow during the call
      fn(args...);
    }
    if (--keep->depth == 0) const_cast<Event*>(this)->Compact();
  }
  void operator()(Args... args) const { Invoke(args...); }
  // Removal that stays safe after the event itself is gone.
  std::function<void()> Remover(ListenerToken t) const {
    std::weak_ptr<State> weak = state_;
    return [weak, t] {
      if (auto s = weak.lock()) {
        for (auto& it : s->items)
          if (it.token == t) it.live = false;
        if (s->depth == 0) std::erase_if(s->items, [](const Item& i) { return !i.live; });
      }
    };
  }

 private:
  struct Item {
    ListenerToken token;
    Fn fn;
    bool live;
  };
  struct State {
    std::vector<Item> items;
    ListenerToken next = 0;
    int depth = 0;
  };
  void Compact() {
    auto& v = state_->items;
    std::erase_if(v, [](const Item& i) { return !i.live; });
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A listener that removes itself when this handle goes away.
class Subscription {
 public:
  Subscription() = default;
  template <class... A>
  Subscription(Event<A...>& e, typename Event<A...>::Fn fn) {
    undo_ = e.Remover(e.Add(std::move(fn)));
  }
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription&) {
    Reset();
    return *this;
  }
  Subscription(Subscription&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    Reset();
    undo_ = std::move(o.undo_);
    o.undo_ = nullptr;
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (undo_) undo_();
    undo_ = nullptr;
  }

 private:
  std::function<void()> undo_;
};

}  // namespace nk
