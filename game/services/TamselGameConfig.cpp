#include "game/services/TamselGameConfig.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"

namespace sf {

REGISTER_COMPONENT(TamselGameConfig, FIELD(isDeveloper));

namespace {

constexpr const char* kLevelKey = "QUANLITY_LEVEL";
constexpr const char* kShadowKey = "SHADOW_ON";

constexpr std::array<TamselGameConfig::LevelRow, 5> kRows{{
    {false, 0, 30, 0.4f},
    {false, 1, 30, 0.5f},
    {false, 1, 45, 0.5f},
    {true, 2, 45, 0.75f},
    {true, 2, 60, 1.0f},
}};

}  // namespace

TamselGameConfig::LevelRow TamselGameConfig::RowOf(int level) {
  return level >= 0 && level < static_cast<int>(kRows.size()) ? kRows[static_cast<size_t>(level)] : kRows[0];
}

int TamselGameConfig::LevelForMemory(int megabytes) {
  if (megabytes >= 6001) return 4;
  if (megabytes >= 3401) return 3;
  if (megabytes >= 1401) return 2;
  if (megabytes >= 601) return 1;
  return 0;
}

void TamselGameConfig::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
  // On waking rather than at Start: a map opened on its own makes this service while its
  // own objects wake, and their meshes must see the level when they start.
  ChooseAndApply(SystemInfo::systemMemorySize());
}

void TamselGameConfig::ChooseAndApply(int systemMemoryMegabytes) {
  quanlityLevel = PlayerPrefs::GetInt(kLevelKey, -1);
  shadowOn = PlayerPrefs::GetInt(kShadowKey, 1) == 1;
  if (quanlityLevel < 0) {
    quanlityLevel = LevelForMemory(systemMemoryMegabytes);
    shadowOn = RowOf(quanlityLevel).isShadows;
  }
  SettingQuantity();
}

void TamselGameConfig::SettingQuantity() {
  const LevelRow row = RowOf(quanlityLevel);
  QualitySettings::SetQualityLevel(row.presetIndex);
  QualitySettings::vSyncCount = 0;
  QualitySettings::targetFrameRate = row.frameRate;
  QualitySettings::isShadowOn = shadowOn;
  simplyMesh = row.simplyMesh;
  // A level outside 0..4 plays with level 0's row but is kept as it was stored.
  PlayerPrefs::SetInt(kLevelKey, quanlityLevel);
  PlayerPrefs::SetInt(kShadowKey, shadowOn ? 1 : 0);
}

void TamselGameConfig::SettingQuantity(int level) {
  quanlityLevel = level;
  SettingQuantity();
  SaveChoice();
}

void TamselGameConfig::SetShadowOn(bool isOn) {
  shadowOn = isOn;
  SettingQuantity();
  SaveChoice();
}

// A choice made on the settings screen reaches the disk at once; the one a start makes
// goes with the profile's next save (when the game pauses or quits).
void TamselGameConfig::SaveChoice() {
  if (!PlayerPrefs::Save()) Log::Warning("The quality level is not saved: {}", PlayerPrefs::LastProblem());
}

}  // namespace sf
