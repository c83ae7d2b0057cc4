// Timed routines: C++20 coroutines owned by a component.
//   Routine Blink() { while (true) { co_await WaitSeconds(1); Toggle(); } }
//   StartCoroutine(Blink());
// A routine may co_await another Routine, which then runs to its end first.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace nk {

class Component;
class World;
struct RoutineEntry;
using RoutineId = uint64_t;

namespace detail {
extern thread_local RoutineEntry* g_currentRoutine;
}

enum class RoutineWait { Run, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until, Done };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::coroutine_handle<> parent;
    RoutineEntry* entry = nullptr;
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a routine waits for.
struct WaitAwaiter {
  RoutineWait kind;
  double seconds = 0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};

// Seconds of scaled time; a paused game holds the routine.
inline WaitAwaiter WaitSeconds(double s) { return {RoutineWait::Seconds, s, {}}; }
inline WaitAwaiter WaitSecondsRealtime(double s) { return {RoutineWait::SecondsRealtime, s, {}}; }
inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
inline WaitAwaiter NextFixedStep() { return {RoutineWait::FixedStep, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> p) { return {RoutineWait::Until, 0, std::move(p)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> p) {
  return {RoutineWait::Until, 0, [p = std::move(p)] { return !p(); }};
}

struct RoutineEntry {
  RoutineId id = 0;
  Component* owner = nullptr;
  std::shared_ptr<detail::Handle> ownerHandle;
  Routine::Handle root;
  std::coroutine_handle<> current;
  RoutineWait wait = RoutineWait::Run;
  double wakeAt = 0;
  int64_t frameRequested = 0;
  std::function<bool()> pred;
  bool running = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& w) : world_(w) {}
  ~RoutineScheduler();
  RoutineId Start(Component* owner, Routine r);
  void Stop(RoutineId id);
  void StopAll(Component* owner);
  size_t Count() const;
  bool IsRunning(RoutineId id) const;

  // Frame phases.
  void AfterFixedStep();
  void Update();
  void EndOfFrame();

 private:
  void Resume(RoutineEntry& e);
  void RunPhase(RoutineWait which);
  void Finish(RoutineEntry& e);
  void Compact();
  World& world_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace nk
