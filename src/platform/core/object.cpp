// Object identity: every object, and every copy, gets its own handle and id.
#include "platform/core/object.h"

namespace nk {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(g_nextId++) {}
Object::~Object() { handle_->alive = false; }
Object::Object(const Object& other)
    : name_(other.name_), handle_(std::make_shared<detail::Handle>()), id_(g_nextId++) {}
Object& Object::operator=(const Object& other) {
  name_ = other.name_;
  return *this;
}

}  // namespace nk
