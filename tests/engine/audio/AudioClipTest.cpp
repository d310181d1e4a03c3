#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

// An asset root of its own with a Sounds folder, for the length of one test.
class AudioClipTest : public TempDataDirTest {
protected:
  std::filesystem::path root;

  void SetUp() override {
    TempDataDirTest::SetUp();
    root = dir / "assets";
    std::filesystem::create_directories(root / "Sounds");
    Resources::SetRoot(root);
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::ofstream out(root / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<uint8_t> Tone(size_t frames) {
    PcmSound s;
    s.samples.assign(frames, 1000);
    return WavFile::Encode(s);
  }
};

TEST_F(AudioClipTest, LoadsBySoundPathWithOrWithoutExtension) {
  Write("Sounds/beep.wav", Tone(2205));
  for (const char* path : {"Sounds/beep", "Sounds/beep.wav"}) {
    std::string error;
    const AudioClipRef clip = AudioClip::Load(path, &error);
    ASSERT_TRUE(clip) << path << ": " << error;
    EXPECT_EQ(clip->name, "beep");
    // 2205 frames lasting 0.1 s means 22050 frames per second for a default PcmSound.
    EXPECT_NEAR(clip->length(), 0.1, 1e-9);
  }
}

TEST_F(AudioClipTest, EachLoadReadsTheFileAndMakesADistinctClip) {
  Write("Sounds/beep.wav", Tone(10));
  // The counter also includes earlier loads, so only the difference counts.
  const int64_t before = AudioClip::FilesRead();
  const AudioClipRef a = AudioClip::Load("Sounds/beep");
  const AudioClipRef b = AudioClip::Load("Sounds/beep");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(AudioClip::FilesRead() - before, 2);
  EXPECT_NE(a->serial(), b->serial());
}

TEST_F(AudioClipTest, MissingOrBrokenSoundsAreReportedAndGiveNoClip) {
  Write("Sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0});
  // A folder whose name ends in .wav must not be taken for a sound.
  std::filesystem::create_directories(root / "Sounds/folder.wav");
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"Sounds/sfx_nothing", "no sound file"},
      {"Sounds/folder", "no sound file"},
      {"Sounds/broken", "not a RIFF/WAVE"},
      {"../Sounds/beep", "not a sound path"},
      {"/etc/passwd", "not a sound path"},
      {"", "not a sound path"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::Load(c.path, &error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << "the message names the sound: " << error;
  }
}

}  // namespace
}  // namespace sf::test
