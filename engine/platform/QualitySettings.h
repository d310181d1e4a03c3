#pragma once
// QualitySettings: the engine's quality presets, the frame-rate target and the shadow
// switch that the game's graphics quality levels set.
//
//   preset  shadow map (when switched on)   internal resolution of the world
//     0     none                            0.75 of the window's
//     1     1024 x 1024, 16-bit depth       0.875 of the window's
//     2     1024 x 1024, 16-bit depth       full
//
// The UI is always drawn at the window's full resolution.
//
// Every preset filters the shadow's edge the same way (one hardware-filtered comparison
// of four texels).

namespace sf {

struct QualityPreset {
  int shadowMapSize;     // texels a side; 0: no shadows in this preset
  bool isShadowDepth16;  // 16-bit shadow depth (half the memory traffic of 24-bit)
  float renderScale;     // [Limit: 0.5..1] share of the window's size the world is drawn at
};

struct QualitySettings {
  static constexpr int kPresetCount = 3;

  static inline int presetIndex = 2;       // 0 .. kPresetCount - 1
  static inline int vSyncCount = 0;        // 0 = off; the frame-rate target governs
  static inline int targetFrameRate = 60;  // frames per second; <= 0 means no cap
  static inline bool isShadowOn = true;    // the game's shadow switch

  // Applies a preset by index; an index out of range clamps to the nearest preset.
  static void SetQualityLevel(int index);
  // The preset in use.
  static const QualityPreset& Preset();
  // Side of the shadow map in texels, 0 when this preset or the switch has no shadows.
  static int ShadowMapSize();
  // The share of the window's size the world is drawn at.
  static float RenderScale() { return Preset().renderScale; }
};

}  // namespace sf
