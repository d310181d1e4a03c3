/*
 * Checks the WAV encoder and decoder against each other, then feeds the decoder altered files.
 * Encode writes a fixed layout with a 44-byte header, so most tests start from its output and
 * patch, insert or cut bytes at known offsets. Decode returns a sound, or nothing along with a
 * reason. It is lenient about a wrong data size and unknown chunks, but strict about formats it
 * cannot represent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace sf::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Neighbouring samples differ by 997, so a lost sample or swapped channels would show. Longer
// ramps leave the 16-bit range and wrap: sample 63 is 32811, which is stored as -32725.
PcmSound Ramp(int channels, size_t frames) {
  PcmSound s;
  s.sampleRate = 22050;
  s.channels = channels;
  for (size_t i = 0; i < frames * size_t(channels); ++i) s.samples.push_back(int16_t(int(i) * 997 - 30000));
  return s;
}

// Overwrites four bytes in place, lowest byte first as WAV stores numbers: 22050 becomes 0x22,
// 0x56, 0, 0. The bytes must already exist, as the vector is not grown.
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Offsets in a canonical file as Encode writes it.
constexpr size_t kFormatTag = 20, kChannels = 22, kBits = 34, kDataTag = 36, kDataSize = 40;

TEST(WavFile, EncodedSoundDecodesToTheSameSamples) {
  for (int channels : {1, 2}) {
    const PcmSound original = Ramp(channels, 101);
    const Bytes bytes = WavFile::Encode(original);
    EXPECT_EQ(bytes.size(), 44u + original.samples.size() * 2);
    std::string error;
    const auto decoded = WavFile::Decode(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->channels, channels);
    EXPECT_EQ(decoded->samples, original.samples);
    EXPECT_EQ(decoded->frameCount(), 101u);
  }
}

TEST(WavFile, UnknownChunksAreSkippedIncludingTheirPadByte) {
  const PcmSound original = Ramp(1, 8);
  Bytes bytes = WavFile::Encode(original);
  // A "LIST" chunk of odd size (3 bytes + pad) between the format and the data.
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The format chunk ends at this offset, so the new chunk lands between the two. If its pad byte
  // were not skipped, the next chunk would be read one byte too early. The RIFF size is left as it
  // was, so decoding must not stop there.
  bytes.insert(bytes.begin() + kDataTag, list.begin(), list.end());
  const auto decoded = WavFile::Decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->samples, original.samples);
}

TEST(WavFile, EightBitSamplesAreWidenedAroundTheirMidpoint) {
  // A sound of no frames encodes to the header alone, ready for samples to be appended.
  Bytes bytes = WavFile::Encode(Ramp(1, 0));
  // Rewrite as 8-bit: byte rate, block align, bits, then three samples.
  PutU32(bytes, 28, 22050);
  bytes[32] = 1;
  bytes[kBits] = 8;
  PutU32(bytes, kDataSize, 3);
  bytes.insert(bytes.end(), {0, 128, 255});
  bytes.push_back(0);  // pad byte
  const auto decoded = WavFile::Decode(bytes);
  ASSERT_TRUE(decoded);
  // Eight-bit samples are unsigned with their rest at 128, so each becomes (v - 128) * 256: 0
  // gives -32768, 128 gives 0 and 255 gives 32512.
  EXPECT_EQ(decoded->samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WavFile, DataSizeBeyondTheFileReadsTheWholeFramesThere) {
  Bytes bytes = WavFile::Encode(Ramp(2, 10));
  PutU32(bytes, kDataSize, 0xFFFFFFFFu);  // a writer that never filled the size in
  bytes.pop_back();                       // and half a frame at the end
  const auto decoded = WavFile::Decode(bytes);
  ASSERT_TRUE(decoded);
  // Ten stereo frames take 40 bytes. With one byte gone, 39 / 4 leaves nine whole frames, and the
  // rest is dropped.
  EXPECT_EQ(decoded->frameCount(), 9u);
}

TEST(WavFile, FilesItCannotReadAreRefusedWithAReason) {
  const Bytes good = WavFile::Encode(Ramp(1, 4));
  struct Case {
    const char* what;
    std::function<Bytes()> make;
    const char* reason;
  };
  // Each entry builds its own damaged copy, so one case never affects another. The cuts follow the
  // layout: 12 bytes hold only the RIFF header, 30 end inside the format fields that start at 20,
  // and 36 hold the whole format but no data.
  const std::vector<Case> cases = {
      {"empty", [] { return Bytes{}; }, "not a RIFF/WAVE"},
      {"other RIFF", [&] { Bytes b = good; std::memcpy(&b[8], "AVI ", 4); return b; }, "not a RIFF/WAVE"},
      {"header only", [&] { return Bytes(good.begin(), good.begin() + 12); }, "no format chunk"},
      {"format cut short", [&] { return Bytes(good.begin(), good.begin() + 30); }, "cut short"},
      {"no data chunk", [&] { return Bytes(good.begin(), good.begin() + 36); }, "no sample data"},
      {"compressed", [&] { Bytes b = good; b[kFormatTag] = 2; return b; }, "not plain PCM"},
      {"six channels", [&] { Bytes b = good; b[kChannels] = 6; return b; }, "mono and stereo"},
      {"24-bit", [&] { Bytes b = good; b[kBits] = 24; return b; }, "8-bit and 16-bit"},
      {"block size lies", [&] { Bytes b = good; b[32] = 7; return b; }, "block size"},
      {"data before format",
       [&] {
         // Keeps the RIFF header, then puts the data chunk ahead of the format chunk. Nothing is
         // missing, so only the order can be the reason for refusal.
         Bytes b(good.begin(), good.begin() + 12);
         b.insert(b.end(), good.begin() + kDataTag, good.end());
         b.insert(b.end(), good.begin() + 12, good.begin() + kDataTag);
         return b;
       },
       "before the format"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WavFile::Decode(c.make(), &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace sf::test
