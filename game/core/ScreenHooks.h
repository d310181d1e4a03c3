#pragma once
// ScreenHooks: how the game below the screens (the game state, the floor, the
// characters) opens a screen or says something on screen; screens themselves call the
// UI manager. The UI manager connects these when it wakes and owns the connections
// while it lives; with no screens (a floor test, a map played without its boot scene
// and UI) a request does nothing.

#include <string_view>

#include "engine/core/Hook.h"

namespace sf {

struct ScreenHooks {
  // Opens the screen of the key ("ui_rate") over the others.
  static inline Hook<void(std::string_view key)> open;
  // Closes the open screen of the key, if it is open.
  static inline Hook<void(std::string_view key)> close;
  // Opens the reward screen that pays `reward` for the map's first visit.
  static inline Hook<void(std::string_view sceneName, int reward)> openReward;
  // A short message over the game ("Video are not available, ...").
  static inline Hook<void(std::string_view text)> toast;
  // Shows (true) or hides the waiting popup over the game (the connectivity check).
  static inline Hook<void(bool isOn)> waitingShield;
  // True while a screen is open over the floor (the shop, an upgrade, welcome back).
  static inline Hook<bool()> isAnyOpen;
};

}  // namespace sf
