#pragma once
// Hook<R(Args...)>: a seam one part of the program fills for others to call (a save
// before a scene change, a screen opener, the platform's input pump, whoever takes
// pointers before the joystick).
//
// Connect returns the connection, and whoever keeps the connection owns the hook: a
// component keeps it in a field, a runtime in a local. When the connection goes (its
// owner is destroyed, the function returns) the hook is empty again, so a hook never
// calls into something that is gone and nobody resets hooks by hand. Connecting again
// replaces the function; the older connection then owns nothing.
//
//   class Door : public Component {
//     HookConnection alarmHook;  // the hook empties when the door goes
//     void Start() override { alarmHook = Alarm::onRing.Connect([this] { Open(); }); }
//   };
//
// Calling an empty hook does nothing and returns R{} (false for a bool hook).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace sf {

// The owner's side of a connected hook: move-only; empties the hook when it goes.
class HookConnection {
public:
  HookConnection() = default;
  HookConnection(HookConnection&& other) noexcept { *this = std::move(other); }
  HookConnection& operator=(HookConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      clear = std::exchange(other.clear, nullptr);
    }
    return *this;
  }
  HookConnection(const HookConnection&) = delete;
  HookConnection& operator=(const HookConnection&) = delete;
  ~HookConnection() { Disconnect(); }

  // Empties the hook now (when it still holds this connection's function).
  void Disconnect() {
    if (auto c = std::exchange(clear, nullptr)) c();
  }
  bool isConnected() const { return static_cast<bool>(clear); }

private:
  template <class> friend class Hook;
  explicit HookConnection(std::function<void()> clearHook) : clear(std::move(clearHook)) {}
  std::function<void()> clear;
};

template <class Signature> class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
  using Function = std::function<R(Args...)>;

  Hook() = default;
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  [[nodiscard]] HookConnection Connect(Function function) {
    const uint64_t serial = ++state->serial;
    state->function = std::move(function);
    std::weak_ptr<State> weak = state;
    return HookConnection([weak, serial] {
      if (auto s = weak.lock(); s && s->serial == serial) s->function = nullptr;
    });
  }
  bool isConnected() const { return static_cast<bool>(state->function); }

  R operator()(Args... args) const {
    if (!state->function) return R();
    // A copy: the function may disconnect or replace itself while it runs.
    Function call = state->function;
    return call(std::forward<Args>(args)...);
  }

private:
  struct State {
    Function function;
    uint64_t serial = 0;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace sf
