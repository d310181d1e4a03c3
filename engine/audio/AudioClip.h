#pragma once
// AudioClip: a sound held in memory, shared by every source that plays it. Clips are
// loaded by resource path from the asset root ("Sounds/sfx_cashIn" reads
// Sounds/sfx_cashIn.wav) or made from samples in code.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/WavFile.h"

namespace sf {

class AudioClip;
using AudioClipRef = std::shared_ptr<AudioClip>;

class AudioClip {
public:
  AudioClip(std::string name, PcmSound sound);

  // ---- loading -------------------------------------------------------------------------
  // The clip of a resource path ("Sounds/bgm_03", the ".wav" extension optional), named
  // after the file; empty when the path is refused, the file is missing or it is not a
  // sound we read (the reason goes to error, when given, and to the log).
  static AudioClipRef Load(std::string_view path, std::string* error = nullptr);
  // Sound files opened by Load so far in this run (tests check that caches work).
  static int64_t FilesRead();

  // ---- what it is ----------------------------------------------------------------------
  // The name callers find it by; the game may rename a clip to the name it asked for.
  std::string name;
  const PcmSound& sound() const { return pcm; }
  double length() const { return pcm.seconds(); }  // seconds
  // A number no other clip of this run has, for backends that cache converted copies.
  uint64_t serial() const { return serialNumber; }

private:
  PcmSound pcm;
  uint64_t serialNumber;
};

// Scene and template files name a clip by its sound path ("Sounds/bgm_03"); null or ""
// is no clip. A path that gives no clip stops the file's load with the reason.
void from_json(const nlohmann::json& j, AudioClipRef& clip);

}  // namespace sf
