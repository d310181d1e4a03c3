#pragma once
// QualitySettings: the engine's quality presets, the frame-rate target and the shadow
// switch that the game's graphics quality levels set.
//
//   preset 0: no shadows at all
//   preset 1: shadows at 1024 x 1024 when switched on
//   preset 2: shadows at 2048 x 2048 when switched on

namespace sf {

struct QualitySettings {
  static constexpr int kPresetCount = 3;

  static inline int presetIndex = 2;       // 0 .. kPresetCount - 1
  static inline int vSyncCount = 0;        // 0 = off; the frame-rate target governs
  static inline int targetFrameRate = 60;  // frames per second; <= 0 means no cap
  static inline bool isShadowOn = true;    // the game's shadow switch

  // Applies a preset by index; an index out of range clamps to the nearest preset.
  static void SetQualityLevel(int index);
  // Side of the shadow map in texels, 0 when this preset or the switch has no shadows.
  static int ShadowMapSize();
};

}  // namespace sf
