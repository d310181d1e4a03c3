#pragma once
// Every piece of class-wide state the engine and the game keep between engines, put back
// as a fresh process has it: the asset root and its caches, the settings store and the
// write-fault hook, the random generator's seed, the wall clock, the screen, quality,
// audio and haptics, logging, the profile and design tables, and the game's statics.
// The data directory is not touched (the caller owns it).

namespace sf::test {

void ResetClassWideState();

}  // namespace sf::test
