#pragma once
// Routines: C++20 coroutines that wait in game time. A component starts one with
// StartRoutine; the routine runs at once up to its first co_await and is then resumed
// by the engine:
//
//   Routine Blink() {
//     for (;;) { co_await WaitSeconds(0.5); light->SetActive(!light->activeSelf()); }
//   }
//
// co_await WaitSeconds(s)  resumes on the first later frame at least s seconds on
// co_await NextFrame()     resumes on the next frame, after Update
// co_await EndOfFrame()    resumes at the end of the current frame (after rendering)
// co_await WaitUntil(f)    resumes on the first later frame on which f() is true
// co_await OtherRoutine()  runs the other routine to its end, then goes on
//
// A routine belongs to its component: deactivating the object or destroying the
// component stops it silently (its frame is destroyed; code after the wait never runs).

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace sf {

class Component;
struct RoutineState;

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;  // the running routine this frame belongs to
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }

  // Awaiting a routine from another runs it as a nested step of the same routine.
  bool await_ready() const noexcept { return !handle; }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() const noexcept {}

private:
  Handle handle;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

// The engine's record of one started routine: a stack of nested coroutine frames, the
// top one waiting.
struct RoutineState {
  Component* owner = nullptr;
  std::vector<Routine::Handle> frames;  // bottom = the started routine, top = running
  WaitKind wait = WaitKind::None;
  double resumeAt = 0.0;       // game time, for Seconds
  long long waitFrame = 0;     // frame in which the wait began
  std::function<bool()> until;
  bool isStopped = false;
  bool isRunning = false;
  bool isFinished = false;
};

// ---- waits ---------------------------------------------------------------------------
struct WaitSeconds {
  double seconds;  // game time, >= 0
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// ---- the slot a component keeps a routine in -----------------------------------------
// Starting a routine in a slot first stops the one it holds.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}

  // Stops what the slot holds, then starts the routine on the owner.
  void Start(Component* owner, Routine routine);
  void Stop();
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }

private:
  std::weak_ptr<RoutineState> state;
};

// ---- the engine's scheduler ----------------------------------------------------------
class RoutineScheduler {
public:
  ~RoutineScheduler();
  std::weak_ptr<RoutineState> Start(Component* owner, Routine routine);
  void Stop(RoutineState& state);
  void StopAll(Component* owner);
  // Resumes the routines whose wait is over (after Update).
  void ResumeFrame(long long frame, double time);
  // Resumes the routines waiting for the end of the frame.
  void ResumeEndOfFrame();
  size_t count() const { return routines.size(); }

private:
  void Resume(RoutineState& state);
  void Release(RoutineState& state);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines;
  bool isCompactNeeded = false;
};

}  // namespace sf
