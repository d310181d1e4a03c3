/*
 * Gives compile-time names to the effect clips, so callers pass a constant instead of a literal.
 * SoundController compares such a name exactly, case included, with its known clips and otherwise
 * appends it to its folder: UI_BUTTONCLICK leads to "Sounds/UI_btnClick".
 */
#pragma once
// SoundCode: the names of the effects the game plays (clip names under "Sounds/").

#include <string_view>

namespace sf {

struct SoundCode {
  static constexpr std::string_view UI_BUTTONCLICK = "UI_btnClick";
  static constexpr std::string_view UI_GAMEOVER = "UI_gameover";
  static constexpr std::string_view UI_POPUPSFX = "UI_popup_sfx";
  // Constant and clip name differ in wording here; only the string takes part in the lookup, so
  // its spelling must match the clip.
  static constexpr std::string_view UI_POPUPAPPEAR = "UI_powerup_appear";
  static constexpr std::string_view UI_REWARDSFX = "UI_reward_sfx";
  static constexpr std::string_view UI_UPGRADESFX = "UI_upgrade_sfx";
  static constexpr std::string_view UI_VICTORY = "UI_victory";
  static constexpr std::string_view SFX_DOLARFLY = "sfx_dolarFly";
  static constexpr std::string_view SFX_BUILDUNLOCKED = "sfx_buildUnlocked";
  static constexpr std::string_view SFX_PICKITEM = "sfx_pickItem";
  static constexpr std::string_view SFX_DROPITEM = "sfx_dropItem";
  static constexpr std::string_view SFX_PACKORDER = "sfx_packOrder";
  static constexpr std::string_view SFX_CASHIN = "sfx_cashIn";
  static constexpr std::string_view SFX_UPGRADE = "sfx_upgrade";
  static constexpr std::string_view SFX_ORDERCARALERT = "sfx_orderCarAlert";
  static constexpr std::string_view SFX_CARGO = "sfx_carGo";
  static constexpr std::string_view SFX_THIEF = "sfx_thief";
};

}  // namespace sf
