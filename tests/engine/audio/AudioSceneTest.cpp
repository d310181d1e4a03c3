// Sources and listeners as scene files describe them: the clip is a sound path.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectLoader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class AudioSceneTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Audio::UseSilent();
  }

  // Builds a scene of one object "Machine" with these components; its object, or
  // nullptr with error set.
  GameObject* Load(const std::string& components) {
    ObjectLoader loader;
    // The components text is spliced into the array as it stands, so it may hold several objects
    // separated by commas. Text that is not valid JSON makes parse throw instead of returning
    // through the error path below.
    const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Machine", "components": [)" + components + "]}]}");
    if (!loader.BuildScene(file, "inline.json")) {
      error = loader.error();
      return nullptr;
    }
    // Activation waits until the whole scene has been built, so a failed build returns before this
    // step.
    loader.Activate();
    return loader.roots().at(0);
  }
  std::string error;
};

TEST_F(AudioSceneTest, SceneFileSetsEverySourceField) {
  GameObject* g = Load(R"({"type": "AudioListener"},
    {"type": "AudioSource", "clip": "Sounds/sfx_cowStart", "loop": true, "volume": 0.4, "spatialBlend": 1,
     "minDistance": 2, "maxDistance": 12, "isMusic": false},
    {"type": "AudioSource", "clip": null})");
  ASSERT_NE(g, nullptr) << error;
  const auto sources = g->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  const AudioSource& s = *sources[0];
  ASSERT_TRUE(s.clip);
  // The clip is named after the last part of its path, without the folder.
  EXPECT_EQ(s.clip->name, "sfx_cowStart");
  EXPECT_TRUE(s.loop);
  EXPECT_FLOAT_EQ(s.volume, 0.4f);
  EXPECT_FLOAT_EQ(s.spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(s.minDistance, 2.0f);
  EXPECT_FLOAT_EQ(s.maxDistance, 12.0f);
  // An explicit null is a valid value that leaves the source without a clip; it does not fail the
  // load as a wrong type does.
  EXPECT_FALSE(sources[1]->clip);
  EXPECT_EQ(engine.System<AudioSystem>().listener(), g->GetComponent<AudioListener>());
}

TEST_F(AudioSceneTest, ClipThatIsNotThereFailsTheLoadNamingTheKey) {
  struct Case {
    const char* clip;
    const char* reason;
  };
  // Each clip is raw JSON. The first keeps its quotes and is a string with no file behind it,
  // while 3 is a number and fails on its type.
  const Case cases[] = {{R"("Sounds/sfx_nothing")", "no sound file"}, {"3", "expected a sound path"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Load(std::string(R"({"type": "AudioSource", "clip": )") + c.clip + "}"), nullptr) << c.clip;
    // The message has to name both the component and the field, so that a bad entry can be found
    // in a scene file.
    EXPECT_NE(error.find("AudioSource.clip"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sf::test
