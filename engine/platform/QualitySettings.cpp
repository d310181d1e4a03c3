#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <array>

namespace sf {

namespace {
// Measured on Mart 1 fully built, 1280 x 720, in one run: a 1024 map with 16-bit depth
// costs 0.77 of the frame time of a 2048 map with 24-bit depth on 4 renderer threads (0.82
// of the processor time on one) and looks the same from the game's camera; without
// shadows a frame costs 0.74 of the 2048 one.
constexpr std::array<QualityPreset, QualitySettings::kPresetCount> kPresets{{
    {0, true, 0.75f},
    {1024, true, 0.875f},
    {1024, true, 1.0f},
}};
}  // namespace

void QualitySettings::SetQualityLevel(int index) {
  presetIndex = std::clamp(index, 0, kPresetCount - 1);
}

const QualityPreset& QualitySettings::Preset() {
  return kPresets[static_cast<size_t>(std::clamp(presetIndex, 0, kPresetCount - 1))];
}

int QualitySettings::ShadowMapSize() { return isShadowOn ? Preset().shadowMapSize : 0; }

}  // namespace sf
