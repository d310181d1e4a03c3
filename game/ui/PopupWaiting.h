#pragma once
// PopupWaiting: the resident waiting indicator. Asked for, it blocks the input at once
// and appears only after 2 seconds (a quick answer never shows it); once shown it closes
// itself after timeOut seconds.

#include "engine/core/Routine.h"
#include "game/ui/BaseUI.h"

namespace sf {

class PopupWaiting : public BaseUI {
public:
  SF_COMPONENT(PopupWaiting)

  int timeOut = 0;  // seconds left before it closes by itself

  static constexpr float kShowAfterSeconds = 2.0f;

  void Show(int seconds);
  // Deactivates at once (no animation, nothing handed back), stops the countdown and
  // the pending appearance, and lets the input through.
  void Close() override;

private:
  void Appear();
  Routine CountDown();
  RoutineHandle ieCountDown;
};

}  // namespace sf
