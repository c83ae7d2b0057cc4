// The routine scheduler: resumes each routine at the phase of the frame its wait names.
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {

namespace detail {
thread_local RoutineEntry* g_currentRoutine = nullptr;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.entry) p.entry->current = p.parent;
    return p.parent;
  }
  if (p.entry) p.entry->wait = RoutineWait::Done;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine", std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine", "routine stopped by an unknown exception");
  }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  auto& p = child.promise();
  p.parent = parent;
  p.entry = detail::g_currentRoutine;
  if (p.entry) p.entry->current = child;
  return child;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  RoutineEntry* e = detail::g_currentRoutine;
  if (!e) return;  // awaited outside the scheduler: the routine just stays suspended
  e->current = h;
  e->wait = kind;
  World* w = World::CurrentOrNull();
  e->frameRequested = w ? w->time().frameCount : 0;
  if (kind == RoutineWait::Seconds) e->wakeAt = (w ? w->time().time : 0) + seconds;
  if (kind == RoutineWait::SecondsRealtime) e->wakeAt = (w ? w->time().unscaledTime : 0) + seconds;
  if (kind == RoutineWait::Until) e->pred = std::move(pred);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine r) {
  if (!r.valid()) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextId_++;
  e->owner = owner;
  e->ownerHandle = owner ? owner->handle() : nullptr;
  e->root = r.Release();
  e->root.promise().entry = e.get();
  e->current = e->root;
  RoutineEntry* raw = e.get();
  entries_.push_back(std::move(e));
  RoutineId id = raw->id;
  Resume(*raw);  // runs up to its first wait, as a plain call would
  return id;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  RoutineEntry* saved = detail::g_currentRoutine;
  detail::g_currentRoutine = &e;
  e.wait = RoutineWait::Run;
  e.running = true;
  e.current.resume();
  e.running = false;
  detail::g_currentRoutine = saved;
  if (e.wait == RoutineWait::Done || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
  if (e.running) {
    e.stopRequested = true;  // destroyed when it next yields
    return;
  }
  if (e.root) e.root.destroy();
  e.root = {};
  e.wait = RoutineWait::Done;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id && e->wait != RoutineWait::Done) Finish(*e);
}

void RoutineScheduler::StopAll(Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && e->wait != RoutineWait::Done) Finish(*e);
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return e->wait != RoutineWait::Done; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e->wait != RoutineWait::Done;
  return false;
}

void RoutineScheduler::RunPhase(RoutineWait which) {
  const TimeState& t = world_.time();
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.wait == RoutineWait::Done || e.running) continue;
    if (!e.ownerHandle || !e.ownerHandle->alive) {
      Finish(e);
      continue;
    }
    bool ready = false;
    switch (which) {
      case RoutineWait::FixedStep: ready = e.wait == RoutineWait::FixedStep; break;
      case RoutineWait::EndOfFrame: ready = e.wait == RoutineWait::EndOfFrame; break;
      default: {
        bool laterFrame = t.frameCount > e.frameRequested;
        if (e.wait == RoutineWait::NextFrame || e.wait == RoutineWait::Run) ready = laterFrame;
        else if (e.wait == RoutineWait::Seconds) ready = laterFrame && t.time + 1e-9 >= e.wakeAt;
        else if (e.wait == RoutineWait::SecondsRealtime) ready = laterFrame && t.unscaledTime + 1e-9 >= e.wakeAt;
        else if (e.wait == RoutineWait::Until) ready = !e.pred || e.pred();
        break;
      }
    }
    if (ready) Resume(*entries_[i]);
  }
  Compact();
}

void RoutineScheduler::AfterFixedStep() { RunPhase(RoutineWait::FixedStep); }
void RoutineScheduler::Update() { RunPhase(RoutineWait::Run); }
void RoutineScheduler::EndOfFrame() { RunPhase(RoutineWait::EndOfFrame); }

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->wait == RoutineWait::Done && !e->running && !e->root; });
}

RoutineId Component::StartCoroutine(Routine routine) {
  World* w = gameObject_ ? gameObject_->world() : nullptr;
  if (!w) return 0;
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("routine", "Coroutine couldn't be started because the game object '" + gameObject_->name() +
                                "' is inactive!");
    return 0;
  }
  return w->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (gameObject_) gameObject_->world()->routines().Stop(id);
}

void Component::StopAllCoroutines() {
  if (gameObject_) gameObject_->world()->routines().StopAll(this);
}

}  // namespace nk
