// The tween manager: moves, turns, scales and values over time with an ease, plus delayed calls.
//   world.tweens().MoveLocal(go, {0, 1, 0}, 0.5f).SetEase(Ease::OutSine).SetOnComplete(done);
// Tweens belong to their object and end silently when it is destroyed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ease.h"
#include "platform/core/object.h"
#include "platform/math/math.h"

namespace nk {

class GameObject;
class World;

class Tween {
 public:
  int id() const { return id_; }
  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& SetDelay(float d) {
    delay_ = d;
    return *this;
  }
  Tween& SetIgnoreTimeScale(bool v) {
    ignoreTimeScale_ = v;
    return *this;
  }
  Tween& SetOnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  // Progress of the eased value, 0..1, after each step.
  Tween& SetOnUpdateProgress(std::function<void(float)> fn) {
    onProgress_ = std::move(fn);
    return *this;
  }
  GameObject* target() const;

 private:
  friend class TweenManager;
  int id_ = 0;
  Object* targetObj_ = nullptr;
  std::shared_ptr<detail::Handle> targetHandle_;
  bool hasTarget_ = false;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  bool started_ = false;
  bool ignoreTimeScale_ = false;
  bool done_ = false;
  Ease ease_ = Ease::Linear;
  std::function<void()> onStart_;   // captures the start value
  std::function<void(float)> apply_;  // eased progress
  std::function<void()> onComplete_;
  std::function<void(float)> onProgress_;
};

class TweenManager {
 public:
  explicit TweenManager(World& w) : world_(w) {}

  Tween& Move(GameObject* go, const Vector3& to, float time);
  Tween& MoveLocal(GameObject* go, const Vector3& to, float time);
  Tween& MoveLocalY(GameObject* go, float to, float time);
  // Local Euler angles from their current value to `to`, component by component.
  Tween& RotateLocal(GameObject* go, const Vector3& toEuler, float time);
  Tween& Scale(GameObject* go, const Vector3& to, float time);
  Tween& Value(GameObject* owner, float from, float to, float time, std::function<void(float)> onUpdate);
  Tween& Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
               std::function<void(const Vector3&)> onUpdate);
  // A general tween: `start` runs when the delay is over, `apply` gets the eased progress.
  Tween& Custom(GameObject* owner, float time, std::function<void()> start, std::function<void(float)> apply);
  // Runs fn after `delay`; with an owner it dies with the owner.
  Tween& DelayedCall(GameObject* owner, float delay, std::function<void()> fn);

  // Cancels every tween of the object, running their completions when asked.
  void Cancel(GameObject* go, bool callOnComplete = false);
  void Cancel(int id, bool callOnComplete = false);
  void CancelAll(bool callOnComplete = false);
  bool IsTweening(GameObject* go) const;
  bool IsTweening(int id) const;
  size_t Count() const;

  // The tween phase of the frame.
  void Update(float dt, float unscaledDt);

 private:
  Tween& Add(GameObject* owner, float time);
  World& world_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace nk
