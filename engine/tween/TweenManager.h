#pragma once
// Tweens advanced once per frame in game time.

namespace sf {

class TweenManager {
public:
  void Advance(float seconds);
};

}  // namespace sf
