/*
 * Runs a waiting popup in two stages: a delayed call that makes it appear, then a routine that
 * counts it down. The input shield covers only the first stage, and Close ends either one.
 */
#include "game/ui/PopupWaiting.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(PopupWaiting, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources),
                   FIELD(isBackable), FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller),
                   FIELD(timeOut, Between(0, 3600)));

void PopupWaiting::Show(int seconds) {
  // Drops the countdown and pending appearance of an earlier request, so the newest one sets the
  // time.
  StopAllRoutines();
  Tween::KillAll(gameObject());
  timeOut = seconds;
  UIManager::Instance()->ActiveShield(true, 0);
  // A delayed call of this object runs even while the popup is still hidden.
  Tween::DelayedCall(gameObject(), kShowAfterSeconds, [this] { Appear(); });
}

void PopupWaiting::Appear() {
  gameObject()->SetActive(true);
  UIManager::Instance()->ActiveShield(false, 0);
  ieCountDown.Start(this, CountDown());
}

// Counts from the appearance, not the request: Show(5) closes about 7 seconds after it was called.
Routine PopupWaiting::CountDown() {
  for (;;) {
    co_await WaitSeconds(1.0);
    timeOut -= 1;
    if (timeOut <= 0) {
      Close();
      co_return;
    }
  }
}

void PopupWaiting::Close() {
  gameObject()->SetActive(false);
  StopAllRoutines();
  Tween::KillAll(gameObject());
  UIManager::Instance()->ActiveShield(false, 0);
}

}  // namespace sf
