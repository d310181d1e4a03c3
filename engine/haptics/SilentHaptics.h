#pragma once
// SilentHaptics: haptics of headless runs and tests. Vibrates nothing and records every
// request, supported or not, so a test sees what the game asked for.

#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace sf {

class SilentHaptics : public HapticsBackend {
public:
  enum class EventKind { Constant, Vibrate };

  struct Event {
    EventKind kind = EventKind::Constant;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float seconds = 0.0f;
    bool wasSupported = false;  // what IsSupported answered at the time
    double time = 0.0;          // game seconds
  };

  std::string_view name() const override { return "silent"; }
  bool IsSupported() override { return isSupported; }
  void PlayConstant(float amplitude, float frequency, float seconds) override;
  void Vibrate() override;

  const std::vector<Event>& events() const { return log; }
  void ClearEvents() { log.clear(); }

  // What IsSupported answers; tests switch it to stand for a device without haptics.
  bool isSupported = true;
  size_t eventLimit = 20000;  // events kept, > 0; a long run keeps the latest

private:
  void Record(Event event);
  std::vector<Event> log;
};

}  // namespace sf
