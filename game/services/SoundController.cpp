#include "game/services/SoundController.h"

namespace sf {

SoundController* SoundController::Instance() { return instance.Get(); }

void SoundController::SettingSound() {}

}  // namespace sf
