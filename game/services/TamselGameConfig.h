#pragma once
// TamselGameConfig: the graphics quality level. On the first start of an installation
// it picks one of five levels from the machine's memory and stores it with the shadow
// switch ("QUANLITY_LEVEL", "SHADOW_ON"); every start applies the stored level: the
// engine's quality preset, the frame-rate target (vertical sync off) and the factor by
// which SimplifyMesh reduces meshes as they start. It lives in the boot scene and
// survives scene changes.
//
//   level  memory (MB)   shadows  preset  frames/s  simplyMesh
//     4    6001 or more    on       2        60       1.0
//     3    3401-6000       on       2        45       0.75
//     2    1401-3400       off      1        45       0.5
//     1    601-1400        off      1        30       0.5
//     0    600 or less     off      0        30       0.4   (and any stored value outside 0-4)
//
// The settings screen reads quanlityLevel and shadowOn and changes them through
// SettingQuantity(level) and SetShadowOn(on): each applies at once (preset, frame rate,
// shadows) and is stored and saved. A new level reaches the meshes of objects that
// start later (the next map), not those already simplified.

#include "game/core/Singleton.h"

namespace sf {

class TamselGameConfig : public LiveInstance<TamselGameConfig> {
public:
  SF_COMPONENT(TamselGameConfig)

  // ---- class-wide -------------------------------------------------------------------
  static inline int quanlityLevel = -1;   // level in use, 0..4; -1: none chosen yet
  static inline bool shadowOn = true;     // shadows wanted, stored with the level
  static inline float simplyMesh = 1.0f;  // [Limit: 0..1] the level's mesh factor
  bool isDeveloper = false;               // set in the scene; no quality rule reads it


  // One row of the level table.
  struct LevelRow {
    bool isShadows;   // shadows chosen with the level on a first start
    int presetIndex;  // the engine's quality preset
    int frameRate;    // frames per second
    float simplyMesh;
  };
  // The row of a level; any value outside 0..4 has level 0's row.
  static LevelRow RowOf(int level);
  // The level a first start picks for this much memory (megabytes).
  static int LevelForMemory(int megabytes);

  // Applies quanlityLevel's row and the shadow switch, then stores both (saved with the
  // profile's next save).
  void SettingQuantity();
  // Sets the level, applies it and saves it now.
  void SettingQuantity(int level);
  // Sets the shadow switch, applies it and saves it now.
  void SetShadowOn(bool isOn);

  void Awake() override;

  // Reads the stored level and switch, choosing them from memory on a first start, and
  // applies them (what waking does).
  void ChooseAndApply(int systemMemoryMegabytes);

private:
  static void SaveChoice();
};

}  // namespace sf
