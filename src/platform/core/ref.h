// Ref<T>: the only way one object keeps another. It reads empty once the target is destroyed.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace nk {

class RefBase;

namespace detail {
// Active while Instantiate copies a template: every Ref made meanwhile is recorded so its
// target can be remapped into the copy.
struct CloneRefTracker {
  virtual ~CloneRefTracker() = default;
  virtual void Add(RefBase* r) = 0;
  virtual void Remove(RefBase* r) = 0;
};
extern thread_local CloneRefTracker* g_cloneTracker;
}  // namespace detail

class RefBase {
 public:
  Object* GetObject() const { return (handle_ && handle_->alive) ? object_ : nullptr; }
  // Points the Ref at another object; false (and unchanged) if the object is not a T.
  bool Rebind(Object* o) { return rebind_(this, o); }

 protected:
  using RebindFn = bool (*)(RefBase*, Object*);
  explicit RefBase(RebindFn fn) : rebind_(fn) {}
  void Track() {
    if (detail::g_cloneTracker) detail::g_cloneTracker->Add(this);
  }
  void Untrack() {
    if (detail::g_cloneTracker) detail::g_cloneTracker->Remove(this);
  }
  std::shared_ptr<detail::Handle> handle_;
  Object* object_ = nullptr;
  RebindFn rebind_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() : RefBase(&RebindImpl) {}
  Ref(std::nullptr_t) : RefBase(&RebindImpl) {}
  Ref(T* p) : RefBase(&RebindImpl) { Set(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(&RebindImpl) {
    Set(other.Get());
    Track();
  }
  Ref(const Ref& o) : RefBase(&RebindImpl) {
    handle_ = o.handle_;
    object_ = o.object_;
    ptr_ = o.ptr_;
    Track();
  }
  Ref(Ref&& o) noexcept : RefBase(&RebindImpl) {
    handle_ = std::move(o.handle_);
    object_ = o.object_;
    ptr_ = o.ptr_;
    Track();
  }
  Ref& operator=(const Ref& o) {
    handle_ = o.handle_;
    object_ = o.object_;
    ptr_ = o.ptr_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    handle_ = std::move(o.handle_);
    object_ = o.object_;
    ptr_ = o.ptr_;
    return *this;
  }
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Set(nullptr);
    return *this;
  }
  ~Ref() { Untrack(); }

  T* Get() const { return (handle_ && handle_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
  }

 private:
  void Set(T* p) {
    ptr_ = p;
    if (!p) {
      handle_.reset();
      object_ = nullptr;
      return;
    }
    Object* o;
    if constexpr (std::is_base_of_v<Object, T>)
      o = static_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    else
      o = dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    object_ = o;
    handle_ = o ? o->handle() : nullptr;
  }
  static bool RebindImpl(RefBase* base, Object* o) {
    auto* self = static_cast<Ref*>(base);
    if (!o) {
      self->Set(nullptr);
      return true;
    }
    T* t;
    if constexpr (std::is_base_of_v<Object, T> && std::is_polymorphic_v<Object>)
      t = dynamic_cast<T*>(o);
    else
      t = dynamic_cast<T*>(o);
    if (!t) return false;
    self->Set(t);
    return true;
  }
  T* ptr_ = nullptr;
};

// Liveness test for raw pointers the engine hands out inside a call.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace nk
