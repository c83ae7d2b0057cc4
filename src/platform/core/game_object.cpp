// GameObject and Component calls that go through the world's lifecycle rules.
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace nk {

GameObject::GameObject(World* w, std::string name) : world_(w) { name_ = std::move(name); }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) { world_->SetObjectActive(this, value); }

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  world_->NotifyLayerChanged(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  hookUnion_ |= raw->HookMask();
  components_.push_back(std::move(c));
  world_->OnComponentAdded(raw);
  return raw;
}

std::string GameObject::Path() const {
  std::string p = name();
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
  return p;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool value) {
  if (!gameObject_) {
    enabled_ = value;
    return;
  }
  gameObject_->world()->SetComponentEnabled(this, value);
}

bool Component::isActiveAndEnabled() const { return enabled_ && life_.enableCalled; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(t->gameObject());
  return out;
}

namespace Time {
float deltaTime() {
  const TimeState& t = World::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float timeScale() { return World::Current().time().timeScale; }
void SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
float fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
double time() { return World::Current().time().time; }
double unscaledTime() { return World::Current().time().unscaledTime; }
int64_t frameCount() { return World::Current().time().frameCount; }
}  // namespace Time

}  // namespace nk
