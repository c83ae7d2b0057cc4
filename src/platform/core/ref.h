// Ref<T>: the only way one object keeps another. It reads empty once the target is destroyed.
#pragma once
#include <cstddef>
#include <cstdint>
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
  // Points the Ref at the copy of its target made by Instantiate. The copy has the same
  // dynamic type, so the target sits at the same offset inside it; no type knowledge needed,
  // which lets Refs to types that are only declared live in headers.
  void RemapTo(Object* copy) {
    if (!copy) return;
    auto offset = reinterpret_cast<std::uintptr_t>(target_) - reinterpret_cast<std::uintptr_t>(object_);
    target_ = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(copy) + offset);
    object_ = copy;
    handle_ = copy->handle();
  }

 protected:
  RefBase() = default;
  void Track() {
    if (detail::g_cloneTracker) detail::g_cloneTracker->Add(this);
  }
  void Untrack() {
    if (detail::g_cloneTracker) detail::g_cloneTracker->Remove(this);
  }
  std::shared_ptr<detail::Handle> handle_;
  Object* object_ = nullptr;
  void* target_ = nullptr;  // the T* the Ref holds, as the Ref<T> set it
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() : RefBase() {}
  Ref(std::nullptr_t) : RefBase() {}
  Ref(T* p) : RefBase() { Set(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase() {
    Set(other.Get());
    Track();
  }
  Ref(const Ref& o) : RefBase() {
    handle_ = o.handle_;
    object_ = o.object_;
    target_ = o.target_;
    Track();
  }
  Ref(Ref&& o) noexcept : RefBase() {
    handle_ = std::move(o.handle_);
    object_ = o.object_;
    target_ = o.target_;
    Track();
  }
  Ref& operator=(const Ref& o) {
    handle_ = o.handle_;
    object_ = o.object_;
    target_ = o.target_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    handle_ = std::move(o.handle_);
    object_ = o.object_;
    target_ = o.target_;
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

  T* Get() const { return (handle_ && handle_->alive) ? static_cast<T*>(target_) : nullptr; }
  // Points the Ref at another object; false (and unchanged) if the object is not a T.
  // Needs T complete: the field tables use it, where the type is known.
  bool Rebind(Object* o) {
    if (!o) {
      Set(nullptr);
      return true;
    }
    T* t = dynamic_cast<T*>(o);
    if (!t) return false;
    Set(t);
    return true;
  }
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
    target_ = const_cast<std::remove_const_t<T>*>(p);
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
};

// Liveness test for raw pointers the engine hands out inside a call.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace nk
