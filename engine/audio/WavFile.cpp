#include "engine/audio/WavFile.h"

#include <cstring>

namespace sf {

namespace {

// The caller makes sure four bytes are readable. Widening before the shift keeps a top byte of
// 0x80 or more out of the sign bit of an int.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

std::optional<PcmSound> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<PcmSound> WavFile::Decode(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = ReadU32(chunk + 4);
    const size_t bodyAt = pos + 8;
    const size_t available = bytes.size() - bodyAt;

    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(error, "format chunk is cut short");
      const uint8_t* f = bytes.data() + bodyAt;
      format = ReadU16(f);
      channels = ReadU16(f + 2);
      rate = ReadU32(f + 4);
      blockAlign = ReadU16(f + 12);
      bits = ReadU16(f + 14);
      // An extensible header names its real format in the first two bytes of the GUID.
      if (format == kFormatExtensible && size >= 40) format = ReadU16(f + 24);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail(error, "sample data comes before the format");
      if (format != kFormatPcm) return Fail(error, "samples are not plain PCM");
      if (channels != 1 && channels != 2) return Fail(error, "only mono and stereo sounds are read");
      if (bits != 8 && bits != 16) return Fail(error, "only 8-bit and 16-bit samples are read");
      if (rate == 0 || rate > 384000) return Fail(error, "sample rate out of range");
      // Channels and bits are already checked, so a block size that passes is 1, 2 or 4. That also
      // keeps the remainder below from dividing by zero.
      if (blockAlign != channels * (bits / 8)) return Fail(error, "block size does not match the format");
      // A writer that never went back to fill in the size leaves it too large: read
      // what the file holds, whole frames only.
      size_t length = size <= available ? size : available;
      // With 4-byte stereo frames, 10 bytes of data are cut to 8, which gives two frames.
      length -= length % blockAlign;

      PcmSound sound;
      sound.sampleRate = int(rate);
      sound.channels = channels;
      const uint8_t* s = bytes.data() + bodyAt;
      if (bits == 16) {
        sound.samples.resize(length / 2);
        for (size_t i = 0; i < sound.samples.size(); ++i)
          sound.samples[i] = int16_t(ReadU16(s + 2 * i));
      } else {
        sound.samples.resize(length);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < length; ++i) sound.samples[i] = int16_t((int(s[i]) - 128) << 8);
      }
      return sound;
    }
    // Chunks are padded to an even size.
    const size_t next = bodyAt + size_t(size) + (size & 1u);
    // Where size_t has 32 bits a huge size can wrap around, and the walk would go back and repeat
    // itself.
    if (next <= pos) break;
    pos = next;
  }
  return Fail(error, haveFormat ? "no sample data" : "no format chunk");
}

std::vector<uint8_t> WavFile::Encode(const PcmSound& sound) {
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  const uint16_t channels = uint16_t(sound.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 44 of header less 8, plus the samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, uint32_t(sound.sampleRate));
  PutU32(out, uint32_t(sound.sampleRate) * channels * 2);
  PutU16(out, uint16_t(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t v : sound.samples) PutU16(out, uint16_t(v));
  if (dataBytes & 1u) out.push_back(0);
  return out;
}

}  // namespace sf
