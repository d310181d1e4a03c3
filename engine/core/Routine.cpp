#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf {

namespace {
// A wait started on frame f never ends on frame f, except the end-of-frame wait.
constexpr double kTimeEpsilon = 1e-6;

// The recorded frame number is what lets ResumeFrame skip a wait begun in the same frame.
void BeginWait(Routine::Handle h, WaitKind kind) {
  RoutineState* s = h.promise().state;
  s->wait = kind;
  s->waitFrame = Time::frameCount;
}
}  // namespace

// ---- Routine -------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine stopped by an error: {}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown error");
  }
  // Ends the whole stack, not just the frame that threw: Resume leaves its loop on this flag and
  // releases the routines awaiting it too.
  if (state) state->isStopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle) handle.destroy();
    handle = o.handle;
    o.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
  RoutineState* s = parent.promise().state;
  // Ownership moves from the awaited Routine to the frame stack; otherwise its destructor would
  // destroy the frame a second time.
  Handle child = Release();
  child.promise().state = s;
  s->frames.push_back(child);
  return child;  // the nested routine runs at once
}

// ---- waits ---------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::Seconds);
  // At time 10.0 a wait of 0.5 is due at 10.5; the tolerance in ResumeFrame also accepts
  // 10.4999995.
  h.promise().state->resumeAt = Time::time + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::Until);
  h.promise().state->until = condition;
}

// ---- RoutineHandle -------------------------------------------------------------------

void RoutineHandle::Start(Component* owner, Routine routine) {
  Stop();
  // With a null owner the slot stays empty and the routine is destroyed without having run.
  if (owner) *this = owner->StartRoutine(std::move(routine));
}

void RoutineHandle::Stop() {
  if (auto s = state.lock(); s && Engine::HasCurrent()) Engine::Current().routines().Stop(*s);
  state.reset();
}

bool RoutineHandle::isRunning() const {
  auto s = state.lock();
  return s && !s->isFinished && !s->isStopped;
}

// ---- RoutineScheduler ----------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines) {
    // Top frame first, so a nested routine goes before the one awaiting it.
    for (auto it = s->frames.rbegin(); it != s->frames.rend(); ++it) it->destroy();
    s->frames.clear();
    s->isFinished = true;
  }
}

std::weak_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  Routine::Handle h = routine.Release();
  h.promise().state = state.get();
  state->frames.push_back(h);
  routines.push_back(state);
  owner->routineCount++;
  // Listed and counted before this first step, because the body may already stop itself or start
  // other routines. It may also finish here, and then the returned pointer names a finished
  // routine.
  Resume(*state);
  return state;
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.isRunning = true;
  s.wait = WaitKind::None;
  s.until = nullptr;
  s.frames.back().resume();
  // A finished top frame is popped and the routine awaiting it goes on in the same step. That one
  // may finish too or push a new nested frame, hence the loop; it ends when the top frame is
  // waiting.
  while (!s.isStopped && !s.frames.empty() && s.frames.back().done()) {
    s.frames.back().destroy();
    s.frames.pop_back();
    if (!s.frames.empty()) s.frames.back().resume();
  }
  s.isRunning = false;
  if (s.isStopped || s.frames.empty()) Release(s);
}

void RoutineScheduler::Release(RoutineState& s) {
  if (s.isFinished) return;
  for (auto it = s.frames.rbegin(); it != s.frames.rend(); ++it) it->destroy();
  s.frames.clear();
  s.until = nullptr;
  s.isFinished = true;
  s.isStopped = true;
  // The owner is null when Stop already let go of it mid-step, so the count drops once per
  // routine.
  if (s.owner) s.owner->routineCount--;
  isCompactNeeded = true;
}

void RoutineScheduler::Stop(RoutineState& s) {
  if (s.isFinished) return;
  s.isStopped = true;
  // A coroutine frame may be destroyed only while suspended, so a running one is just marked and
  // Resume releases it.
  if (!s.isRunning) {
    Release(s);
    return;
  }
  // A routine stopping itself (or its owner) mid-step is released when the step ends;
  // its owner may be freed before that, so let go of it now.
  if (s.owner) s.owner->routineCount--;
  s.owner = nullptr;
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->routineCount == 0) return;
  for (size_t i = 0; i < routines.size(); ++i) {
    auto s = routines[i];
    if (s->owner == owner && !s->isFinished) Stop(*s);
  }
}

// The walks below hold plain pointers: states leave the list only in Compact, after the
// walk, and a routine started meanwhile is appended (the states themselves never move).
void RoutineScheduler::ResumeFrame(long long frame, double time) {
  const size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines[i].get();
    if (s->isFinished || s->isStopped || s->isRunning || s->waitFrame >= frame) continue;
    bool isDue = false;
    switch (s->wait) {
      case WaitKind::Seconds: isDue = time + kTimeEpsilon >= s->resumeAt; break;
      case WaitKind::NextFrame: isDue = true; break;
      case WaitKind::Until: isDue = s->until && s->until(); break;
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    if (isDue && !s->isStopped) Resume(*s);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines[i].get();
    if (s->isFinished || s->isStopped || s->isRunning || s->wait != WaitKind::EndOfFrame) continue;
    Resume(*s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!isCompactNeeded) return;
  isCompactNeeded = false;
  std::erase_if(routines, [](const auto& s) { return s->isFinished; });
}

}  // namespace sf
