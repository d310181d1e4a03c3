#pragma once
// WavFile: reading and writing RIFF/WAVE sound files with 16-bit (or 8-bit) PCM samples.
// Depends on the standard library only, so the sound tools can build it on its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sf {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
  int sampleRate = 22050;        // frames per second, > 0
  int channels = 1;              // 1 (mono) or 2 (stereo)
  std::vector<int16_t> samples;  // frames * channels values

  size_t frameCount() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

struct WavFile {
  // The sound in a file's bytes, or none with the reason in `error` (when given).
  // Accepts PCM with 8 or 16 bits per sample, one or two channels; chunks it does not
  // know are skipped.
  static std::optional<PcmSound> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // The bytes of a canonical 16-bit PCM file for the sound (header, then "data").
  static std::vector<uint8_t> Encode(const PcmSound& sound);
};

}  // namespace sf
