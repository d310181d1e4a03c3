/*
 * Clamps the chosen preset into range, then derives the shadow map side from it and the shadow
 * switch.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace sf {

void QualitySettings::SetQualityLevel(int index) {
  presetIndex = std::clamp(index, 0, kPresetCount - 1);
}

int QualitySettings::ShadowMapSize() {
  if (!isShadowOn) return 0;
  switch (presetIndex) {
    case 1: return 1024;
    case 2: return 2048;
    default: return 0;
  }
}

}  // namespace sf
