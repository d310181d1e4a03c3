#pragma once
// TutorialHooks: how the floor and the characters tell a map's tutorial what the player
// did. The tutorial connects these when it wakes and owns the connections while it
// lives; on a map without a tutorial, or once it is finished and gone, they do nothing.

#include "engine/core/Hook.h"

namespace sf {

class GameObject;

struct TutorialHooks {
  // The player's trades that end a step, each only at its own step.
  static constexpr int kStepTakeProduct = 3;  // took a product from a machine
  static constexpr int kStepFillShelf = 4;    // put goods onto a shelf
  static constexpr int kStepTakeMoney = 5;    // stands at the desk for its money

  // The map has finished starting.
  static inline Hook<void()> mapStarted;
  // A build spot built its location (the location's object).
  static inline Hook<void(const GameObject* location)> locationBuilt;
  // The player did what a step asks (one of the steps above).
  static inline Hook<void(int step)> playerDid;
  // A money pickup was collected (the pickup's object).
  static inline Hook<void(const GameObject* pickup)> moneyCollected;
};

}  // namespace sf
