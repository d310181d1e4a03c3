// The game's own sounds, as committed under assets/Sounds: every clip the game asks for
// by name is there, reads as a sound, and is of a sensible length and level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace sf::test {
namespace {

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
};

// Effects are short; the in-game music is a loop of 15 to 30 seconds.
const Expected kSounds[] = {
    {"UI_btnClick", 0.03, 0.3},       {"UI_gameover", 0.3, 3.0},        {"UI_popup_sfx", 0.05, 1.0},
    {"UI_powerup_appear", 0.1, 2.0},  {"UI_reward_sfx", 0.2, 3.0},      {"UI_upgrade_sfx", 0.1, 2.0},
    {"UI_victory", 0.5, 4.0},         {"sfx_dolarFly", 0.1, 0.6},       {"sfx_buildUnlocked", 0.3, 3.0},
    {"sfx_pickItem", 0.05, 0.4},      {"sfx_dropItem", 0.05, 0.4},      {"sfx_packOrder", 0.1, 1.5},
    {"sfx_cashIn", 0.2, 2.0},         {"sfx_upgrade", 0.1, 2.0},        {"sfx_orderCarAlert", 0.2, 2.0},
    {"sfx_carGo", 0.5, 3.0},          {"sfx_thief", 0.2, 2.0},          {"sfx_pigStart", 0.2, 1.5},
    {"sfx_cowStart", 0.3, 2.0},       {"sfx_henStart", 0.2, 1.5},       {"bgm_03", 15.0, 30.0},
};

TEST(SoundAssets, EveryClipTheGamePlaysLoadsWithASaneLengthAndLevel) {
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  for (const Expected& e : kSounds) {
    std::string error;
    const AudioClipRef clip = AudioClip::Load(std::string("Sounds/") + e.name, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->sound().channels, 1) << e.name;
    EXPECT_EQ(clip->sound().sampleRate, 22050) << e.name;
    EXPECT_GE(clip->length(), e.minSeconds) << e.name;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.name;

    const auto& s = clip->sound().samples;
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 32767 / 10) << e.name << " is close to silent";
    EXPECT_LT(peak, 32767) << e.name << " clips";
    if (std::string(e.name).starts_with("bgm")) continue;
    // An effect starts and ends at rest, so it never clicks in or out.
    EXPECT_LT(std::abs(int(s.front())), 200) << e.name;
    EXPECT_LT(std::abs(int(s.back())), 200) << e.name;
  }
}

TEST(SoundAssets, MusicLoopPointIsNoBiggerAStepThanTheMusicTakesAnywhere) {
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  const AudioClipRef music = AudioClip::Load("Sounds/bgm_03");
  ASSERT_TRUE(music);
  const auto& s = music->sound().samples;
  ASSERT_GT(s.size(), 2u);
  // The jump from the last sample back to the first, against the steps inside the loop.
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
  std::sort(steps.begin(), steps.end());
  const int seam = std::abs(int(s.front()) - int(s.back()));
  const int typicalLarge = steps[steps.size() * 99 / 100];
  EXPECT_LE(seam, typicalLarge) << "the loop point jumps more than 99% of the music's own steps";
}

}  // namespace
}  // namespace sf::test
