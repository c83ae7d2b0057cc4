// Base of everything a Ref can point at: game objects, components and assets.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace nk {

namespace detail {
// Shared with every Ref to the object; `alive` turns false in the end-of-frame destroy step.
struct Handle {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object& other);
  Object& operator=(const Object& other);

  const std::string& name() const { return name_; }
  virtual void SetName(std::string n) { name_ = std::move(n); }
  uint64_t InstanceID() const { return id_; }
  bool IsAlive() const { return handle_->alive; }
  const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

 protected:
  // The destroy step marks the object dead before freeing it.
  void MarkDead() { handle_->alive = false; }
  std::string name_;

 private:
  friend class World;
  std::shared_ptr<detail::Handle> handle_;
  uint64_t id_;
};

}  // namespace nk
