#pragma once
// The hostile-input harnesses: each takes one input as the game would find it on disk
// and runs it through the real reader, the way the game does at start. An input may be
// refused (that is the reader's job); a crash, a sanitizer report, a hang or a broken
// promise (abort()) is a finding.
//
// The same functions serve libFuzzer (`make fuzz`, one program per harness, built by
// clang) and the replay program the test suite runs over the seeds and past findings.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sf::fuzz {

// The player profile: the JSON text stored under "data_user_key", read by GameData at
// start. Whatever it accepts must be written back as a profile it reads as the same.
int Profile(const uint8_t* data, size_t size);
// The settings file (settings.json in the data directory). A file it accepts, saved
// again, must read back without a problem.
int Settings(const uint8_t* data, size_t size);
// A scene file (scenes/NAME.json): loaded as the game loads a scene, then one frame.
int Scene(const uint8_t* data, size_t size);
// A template file (a prefab): loaded through the resource cache and copied into a
// scene, then one frame.
int TemplateFile(const uint8_t* data, size_t size);
// A map save (OneLoop.corlan in the data directory): the one-loop map is opened on it as
// a start opens a map, runs until it is restored and a moment more, and quits. When the
// game wrote the map back, what it wrote must be restored again without being refused.
int MapSave(const uint8_t* data, size_t size);

struct Harness {
  std::string_view name;  // as in fuzz/corpus/NAME and the program fuzz_NAME
  int (*run)(const uint8_t* data, size_t size);
};
inline constexpr Harness harnesses[] = {
    {"profile", Profile}, {"settings", Settings}, {"scene", Scene}, {"template", TemplateFile},
    {"mapsave", MapSave}};

}  // namespace sf::fuzz
