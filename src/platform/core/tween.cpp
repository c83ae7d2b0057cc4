// Tween stepping: delay, then eased progress; exact end values; completions after the step.
#include "platform/core/tween.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {

GameObject* Tween::target() const {
  if (!hasTarget_ || !targetHandle_ || !targetHandle_->alive) return nullptr;
  return dynamic_cast<GameObject*>(targetObj_);
}

Tween& TweenManager::Add(GameObject* owner, float time) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->duration_ = std::max(0.0f, time);
  if (owner) {
    t->hasTarget_ = true;
    t->targetObj_ = owner;
    t->targetHandle_ = owner->handle();
  }
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween& TweenManager::Custom(GameObject* owner, float time, std::function<void()> start,
                            std::function<void(float)> apply) {
  Tween& t = Add(owner, time);
  t.onStart_ = std::move(start);
  t.apply_ = std::move(apply);
  return t;
}

Tween& TweenManager::Move(GameObject* go, const Vector3& to, float time) {
  auto from = std::make_shared<Vector3>();
  Transform* tr = go->transform();
  auto h = go->handle();
  return Custom(
      go, time, [=] { *from = tr->position(); },
      [=](float p) {
        if (h->alive) tr->SetPosition(p == 1.0f ? to : *from + (to - *from) * p);
      });
}

Tween& TweenManager::MoveLocal(GameObject* go, const Vector3& to, float time) {
  auto from = std::make_shared<Vector3>();
  Transform* tr = go->transform();
  auto h = go->handle();
  return Custom(
      go, time, [=] { *from = tr->localPosition(); },
      [=](float p) {
        if (h->alive) tr->SetLocalPosition(p == 1.0f ? to : *from + (to - *from) * p);
      });
}

Tween& TweenManager::MoveLocalY(GameObject* go, float to, float time) {
  auto from = std::make_shared<float>();
  Transform* tr = go->transform();
  auto h = go->handle();
  return Custom(
      go, time, [=] { *from = tr->localPosition().y; },
      [=](float p) {
        if (!h->alive) return;
        Vector3 lp = tr->localPosition();
        lp.y = p == 1.0f ? to : *from + (to - *from) * p;
        tr->SetLocalPosition(lp);
      });
}

Tween& TweenManager::RotateLocal(GameObject* go, const Vector3& to, float time) {
  auto from = std::make_shared<Vector3>();
  Transform* tr = go->transform();
  auto h = go->handle();
  return Custom(
      go, time, [=] { *from = tr->localEulerAngles(); },
      [=](float p) {
        if (h->alive) tr->SetLocalEulerAngles(p == 1.0f ? to : *from + (to - *from) * p);
      });
}

Tween& TweenManager::Scale(GameObject* go, const Vector3& to, float time) {
  auto from = std::make_shared<Vector3>();
  Transform* tr = go->transform();
  auto h = go->handle();
  return Custom(
      go, time, [=] { *from = tr->localScale(); },
      [=](float p) {
        if (h->alive) tr->SetLocalScale(p == 1.0f ? to : *from + (to - *from) * p);
      });
}

Tween& TweenManager::Value(GameObject* owner, float from, float to, float time, std::function<void(float)> fn) {
  return Custom(owner, time, nullptr, [=](float p) {
    if (fn) fn(p == 1.0f ? to : from + (to - from) * p);
  });
}

Tween& TweenManager::Value(GameObject* owner, const Vector3& from, const Vector3& to, float time,
                           std::function<void(const Vector3&)> fn) {
  return Custom(owner, time, nullptr, [=](float p) {
    if (fn) fn(p == 1.0f ? to : from + (to - from) * p);
  });
}

Tween& TweenManager::DelayedCall(GameObject* owner, float delay, std::function<void()> fn) {
  Tween& t = Add(owner, 0);
  t.delay_ = delay;
  t.onComplete_ = std::move(fn);
  return t;
}

void TweenManager::Cancel(GameObject* go, bool callOnComplete) {
  if (!go) return;
  std::vector<std::function<void()>> completions;
  for (auto& t : tweens_) {
    if (t->done_ || !t->hasTarget_ || t->targetObj_ != go) continue;
    t->done_ = true;
    if (callOnComplete && t->onComplete_) completions.push_back(t->onComplete_);
  }
  for (auto& c : completions) c();
}

void TweenManager::Cancel(int id, bool callOnComplete) {
  for (auto& t : tweens_) {
    if (t->id_ != id || t->done_) continue;
    t->done_ = true;
    if (callOnComplete && t->onComplete_) {
      auto c = t->onComplete_;
      c();
    }
    return;
  }
}

void TweenManager::CancelAll(bool callOnComplete) {
  std::vector<std::function<void()>> completions;
  for (auto& t : tweens_) {
    if (t->done_) continue;
    t->done_ = true;
    if (callOnComplete && t->onComplete_) completions.push_back(t->onComplete_);
  }
  for (auto& c : completions) c();
}

bool TweenManager::IsTweening(GameObject* go) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->done_ && t->hasTarget_ && t->targetObj_ == go; });
}

bool TweenManager::IsTweening(int id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->done_ && t->id_ == id; });
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done_; }));
}

void TweenManager::Update(float dt, float unscaledDt) {
  ++depth_;
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->done_) continue;
    if (t->hasTarget_ && !(t->targetHandle_ && t->targetHandle_->alive)) {
      t->done_ = true;  // its object is gone
      continue;
    }
    float step = t->ignoreTimeScale_ ? unscaledDt : dt;
    if (!t->started_) {
      if (t->delay_ > 0) {
        t->delay_ -= step;
        if (t->delay_ > 0) continue;
        step = -t->delay_;  // the part of the step left after the delay
      }
      t->started_ = true;
      if (t->onStart_) t->onStart_();
    }
    t->elapsed_ += step;
    float raw = t->duration_ <= 0 ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
    float eased = raw >= 1 ? EvaluateEase(t->ease_, 1.0f) : EvaluateEase(t->ease_, raw);
    if (raw >= 1 && (t->ease_ == Ease::Punch || t->ease_ == Ease::Shake)) eased = 0;
    if (t->apply_) t->apply_(raw >= 1 && t->ease_ != Ease::Punch && t->ease_ != Ease::Shake ? 1.0f : eased);
    if (t->onProgress_) t->onProgress_(eased);
    if (raw >= 1) {
      t->done_ = true;
      if (t->onComplete_) {
        auto c = t->onComplete_;
        c();
      }
    }
  }
  --depth_;
  if (depth_ == 0) std::erase_if(tweens_, [](const auto& t) { return t->done_; });
}

}  // namespace nk
