#include "engine/tween/TweenManager.h"

namespace sf {

void TweenManager::Advance(float) {}

}  // namespace sf
