#pragma once
// A clip of the given length made in memory, for sound tests that need no file.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace sf::test {

inline AudioClipRef Clip(const char* name, double seconds) {
  PcmSound s;
  s.samples.assign(size_t(seconds * s.sampleRate), 500);
  return std::make_shared<AudioClip>(name, std::move(s));
}

}  // namespace sf::test
