#include "engine/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/GameRecording.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Hears the application going to the background and coming back.
class PauseEar : public Component {
public:
  SF_COMPONENT(PauseEar)
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class AdNetworkTest : public EngineTest {
protected:
  AdNetwork& network = engine.System<AdNetwork>();
  Input& input = engine.System<Input>();
  PauseEar* ear = GameObject::Create("Ear")->AddComponent<PauseEar>();
  std::vector<std::string> log;

  void SetUp() override {
    Random::Seed(7);
    network.settings.fill = 1;
    network.settings.fail = 0;
    network.settings.loadSeconds = 1;
  }
  AdNetwork::ShowCallbacks Recorder() {
    AdNetwork::ShowCallbacks on;
    on.onRewarded = [this] { log.push_back("rewarded"); };
    on.onClosed = [this] { log.push_back("closed"); };
    on.onFailed = [this] { log.push_back("failed"); };
    return on;
  }
  void LoadNow(AdUnit unit) {
    network.Load(unit);
    RunUntil(Time::time + 1.6);
    ASSERT_TRUE(network.IsReady(unit));
  }
};

TEST(AdSettingsTest, ReadsItsPartsAndRefusesWhatItCannotUseChangingNothing) {
  AdSettings s;
  EXPECT_EQ(s.Apply("fill=0.9,fail=0.05,delay=3,video=20,policy=skip,revenue.banner=0.5,off"), std::nullopt);
  EXPECT_DOUBLE_EQ(s.fill, 0.9);
  EXPECT_DOUBLE_EQ(s.fail, 0.05);
  EXPECT_DOUBLE_EQ(s.loadSeconds, 3);
  EXPECT_DOUBLE_EQ(s.videoSeconds, 20);
  EXPECT_EQ(s.policy, AdPolicy::Skip);
  EXPECT_DOUBLE_EQ(s.revenue[static_cast<size_t>(AdUnit::Banner)], 0.5);
  EXPECT_FALSE(s.isEnabled);
  EXPECT_EQ(s.Apply(""), std::nullopt);

  const AdSettings before = s;
  for (const char* bad : {"fill=1.5", "fill=", "fill=x", "policy=maybe", "colour=red", "fill=0.5,,fail=0", "video=0",
                          "fail=nan", "loud"}) {
    SCOPED_TRACE(bad);
    AdSettings t = before;
    t.fill = 0.25;
    EXPECT_NE(t.Apply(std::string("fail=0.5,") + bad), std::nullopt);
    EXPECT_DOUBLE_EQ(t.fill, 0.25);  // nothing of the text was taken, not even its good first part
    EXPECT_DOUBLE_EQ(t.fail, before.fail);
  }
}

TEST_F(AdNetworkTest, ALoadTakesItsTimeAndFindsAnAdByFillUnlessTheNetworkIsOffOrAnswersNone) {
  struct Case {
    const char* name;
    double fill;
    bool isEnabled;
    AdPolicy policy;
    bool expectFound;
  };
  const Case cases[] = {{"full fill", 1, true, AdPolicy::Finish, true},
                        {"no fill", 0, true, AdPolicy::Finish, false},
                        {"network off", 1, false, AdPolicy::Finish, false},
                        {"policy none", 1, true, AdPolicy::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.settings.fill = c.fill;
    network.settings.isEnabled = c.isEnabled;
    network.settings.policy = c.policy;
    std::vector<bool> answers;
    network.Load(AdUnit::Interstitial, [&](bool found) { answers.push_back(found); });
    network.Load(AdUnit::Interstitial, [&](bool found) { answers.push_back(found); });  // one load at a time
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(network.IsLoading(AdUnit::Interstitial));
    RunUntil(Time::time + 0.45);  // never quicker than half the load time
    EXPECT_TRUE(network.IsLoading(AdUnit::Interstitial));
    RunUntil(Time::time + 1.1);
    EXPECT_EQ(answers, (std::vector<bool>{false, c.expectFound}));
    EXPECT_EQ(network.IsReady(AdUnit::Interstitial), c.expectFound);
  }
}

TEST_F(AdNetworkTest, AFullScreenAdBlocksTheInputAndPausesTheGameUntilAPersonClosesIt) {
  network.settings.policy = AdPolicy::Person;
  network.settings.videoSeconds = 6;
  network.settings.skipSeconds = 2;
  LoadNow(AdUnit::Rewarded);
  int impressions = 0;
  HookConnection seen = network.onImpression.Connect([&](const AdImpression& i) {
    ++impressions;
    EXPECT_EQ(i.unit, "rewardedvideo");
    EXPECT_GT(i.revenue, 0);
  });
  input.KeyDown(Key::W);
  ASSERT_TRUE(network.Show(AdUnit::Rewarded, "USE_ATM", Recorder()));
  EXPECT_FALSE(network.Show(AdUnit::Interstitial, "", Recorder()));  // one at a time
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(ear->heard, std::vector<bool>{true});
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));
  input.KeyDown(Key::D);
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));
  network.Close();  // too early: nothing
  Frames(2);
  EXPECT_TRUE(network.isShowing());
  RunUntil(Time::time + 6.2);
  EXPECT_EQ(log, std::vector<std::string>{"rewarded"});
  EXPECT_TRUE(network.isShowing());  // a person closes it: it goes down at the next step
  network.Close();
  EXPECT_TRUE(network.isShowing());
  Frames();
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_EQ(ear->heard, (std::vector<bool>{true, false}));
  EXPECT_NE(input.axes(), glm::vec2(0.0f));
  EXPECT_TRUE(network.IsLoading(AdUnit::Rewarded));  // the next video loads itself
}

TEST_F(AdNetworkTest, APolicyAnswersEveryAdWithoutAPerson) {
  struct Case {
    AdPolicy policy;
    AdUnit unit;
    std::vector<std::string> expect;
    double closedBy;  // game s after the show
  };
  network.settings.videoSeconds = 9;
  network.settings.closeSeconds = 4;
  network.settings.skipSeconds = 1;
  const Case cases[] = {
      {AdPolicy::Finish, AdUnit::Rewarded, {"rewarded", "closed"}, 9.1},
      {AdPolicy::Skip, AdUnit::Rewarded, {"closed"}, 3.1},
      {AdPolicy::Fail, AdUnit::Rewarded, {"failed"}, 0.1},
      {AdPolicy::Finish, AdUnit::Interstitial, {"closed"}, 4.1},
      {AdPolicy::Skip, AdUnit::AppOpen, {"closed"}, 4.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdPolicyName(c.policy)) + " " + std::string(AdUnitName(c.unit)));
    log.clear();
    ear->heard.clear();
    network.settings.policy = c.policy;
    LoadNow(c.unit);
    ASSERT_TRUE(network.Show(c.unit, "", Recorder()));
    RunUntil(Time::time + c.closedBy - 0.3);
    EXPECT_TRUE(network.isShowing());
    RunUntil(Time::time + 0.4);
    EXPECT_EQ(log, c.expect);
    EXPECT_FALSE(network.isShowing());
    EXPECT_FALSE(input.isBlocked());
    // A failed show never covered the game.
    EXPECT_EQ(ear->heard, c.policy == AdPolicy::Fail ? std::vector<bool>{} : (std::vector<bool>{true, false}));
  }
}

// A recorded game with ads plays again the same: every decision of the network (load
// times, fill, failures, lengths, which card, revenue) and every close, a person's
// included, come back from the recording, whatever the replaying run's own settings,
// seed, policy and presses say.
class AdReplayTest : public TempDataDirTest {
protected:
  // A fixed script of loads, shows and a person's presses on close, frame by frame; what
  // the game heard, each line with its frame.
  std::vector<std::string> Play(const AdSettings& settings, uint64_t seed, int closeEvery, const Recording* replay) {
    Random::Seed(seed);
    std::vector<std::string> heard;
    Engine engine;
    Input& input = engine.System<Input>();
    GameRecording& recording = engine.System<GameRecording>();
    if (replay) recording.StartReplay(*replay, input);
    else {
      Recording start;
      start.scene = "Ads";
      recording.StartRecording(std::move(start), input);
    }
    AdNetwork& network = engine.System<AdNetwork>();
    network.settings = settings;
    network.creatives = {"mart2", "mart3", "boosters"};
    int frame = 0;
    HookConnection seen = network.onImpression.Connect([&](const AdImpression& i) {
      heard.push_back(std::to_string(frame) + " impression " + i.unit + " " + i.instance + " " +
                      std::to_string(i.revenue));
    });
    for (frame = 1; frame <= 3000; ++frame) {
      const double seconds = recording.FrameStart(1.0 / 60.0);
      recording.AfterInput();
      auto say = [&heard, frame](const std::string& what) { heard.push_back(std::to_string(frame) + " " + what); };
      AdNetwork::ShowCallbacks on;
      on.onRewarded = [say] { say("rewarded"); };
      on.onClosed = [say] { say("closed"); };
      on.onFailed = [say] { say("failed"); };
      if (!network.isShowing() && network.IsReady(AdUnit::Rewarded)) network.Show(AdUnit::Rewarded, "USE_ATM", on);
      if (!network.isShowing() && network.IsReady(AdUnit::Interstitial)) network.Show(AdUnit::Interstitial, "", on);
      if (!network.IsLoading(AdUnit::Interstitial) && !network.IsReady(AdUnit::Interstitial) && frame % 120 == 0)
        network.Load(AdUnit::Interstitial, [say](bool found) { say(found ? "found" : "none found"); });
      if (network.isShowing() && frame % closeEvery == 0) network.Close();  // the person
      engine.Frame(seconds);
    }
    if (!replay) {
      std::string error;
      EXPECT_TRUE(recording.Save(dir / "ads.recording", error)) << error;
    }
    return heard;
  }
};

TEST_F(AdReplayTest, ARecordedGameWithAdsReplaysTheSameWhateverTheReplaysOwnSettingsSay) {
  AdSettings recorded;
  recorded.policy = AdPolicy::Person;
  recorded.fill = 0.6;
  recorded.fail = 0.25;
  recorded.loadSeconds = 0.8;
  recorded.videoSeconds = 3;
  recorded.skipSeconds = 0.5;
  recorded.closeSeconds = 1;
  recorded.retrySeconds = 1;
  const std::vector<std::string> original = Play(recorded, 5, 211, nullptr);
  auto count = [&original](const std::string& what) {
    int n = 0;
    for (const std::string& line : original) n += line.ends_with(" " + what) ? 1 : 0;
    return n;
  };
  // The script met every answer: videos watched and closed early, failures, no fill.
  ASSERT_GT(count("rewarded"), 0);
  ASSERT_GT(count("closed"), count("rewarded"));
  ASSERT_GT(count("failed"), 0);
  ASSERT_GT(count("none found"), 0);

  std::string error;
  const std::optional<Recording> file = Recording::Load(dir / "ads.recording", error);
  ASSERT_TRUE(file) << error;
  AdSettings other;  // headless: finish every ad by itself, full fill, nothing fails
  other.policy = AdPolicy::Finish;
  other.fill = 1;
  other.fail = 0;
  other.videoSeconds = 15;
  const std::vector<std::string> replayed = Play(other, 99, 41, &*file);
  EXPECT_EQ(replayed, original);
}

}  // namespace
}  // namespace sf::test
