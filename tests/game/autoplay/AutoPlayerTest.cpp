#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/ScreenHooks.h"
#include "game/autoplay/AutoplayTimeline.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/services/AdNetworkController.h"
#include "game/floor/LocationBuild.h"
#include "game/ui/UIReward.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

std::string ReadBotFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AutoplayTimeline, FileNamesAndFieldsStayPlainCsv) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"Map01", "Map01_timeline.csv"}, Case{"../etc/x y", "___etc_x_y_timeline.csv"},
                        Case{"", "map_timeline.csv"}})
    EXPECT_EQ(AutoplayTimeline::FileName(c.in), c.out) << c.in;
  for (const Case& c : {Case{"3_Fryer", "3_Fryer"}, Case{"a, b", "\"a, b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
                        Case{"two\nlines", "\"two\nlines\""}})
    EXPECT_EQ(AutoplayTimeline::Field(c.in), c.out) << c.in;
}

class AutoplayTimelineFile : public TempDataDirTest {};

TEST_F(AutoplayTimelineFile, StartsAfreshWithItsHeaderAndWritesOneRowPerEvent) {
  AutoplayTimeline timeline;
  ASSERT_TRUE(timeline.Open(dir, "Map01", 25)) << timeline.error();
  timeline.Row(10, 25.4, "money");
  timeline.Row(42.26, 5, "build", "0_PotatoField");
  timeline.Row(300.04, 5, "stuck", "no money, nothing to do");
  timeline.Close();
  EXPECT_EQ(ReadBotFile(dir / "autoplay" / "Map01_timeline.csv"),
            "game_seconds,money,event,detail\n"
            "0.0,25,start,Map01\n"
            "10.0,25,money,\n"
            "42.3,5,build,0_PotatoField\n"
            "300.0,5,stuck,\"no money, nothing to do\"\n");
  // A second run of the same map starts the file again.
  ASSERT_TRUE(timeline.Open(dir, "Map01", 7));
  timeline.Close();
  EXPECT_EQ(ReadBotFile(dir / "autoplay" / "Map01_timeline.csv"), "game_seconds,money,event,detail\n0.0,7,start,Map01\n");
}

// The bot in a headless engine as the program runs it: ticked at the start of every
// frame, before the game reads its input, with the UI taking the pointers it presses.
class AutoplayRun : public EngineTest {
protected:
  std::unique_ptr<AutoPlayer> bot;
  HookConnection capture, release, feed;

  void SetUp() override {
    EngineTest::SetUp();
    Random::Seed(7);
  }
  void TearDown() override {
    feed.Disconnect();
    capture.Disconnect();
    release.Disconnect();
    bot.reset();
    EngineTest::TearDown();
  }
  void Start(const std::string& scene, AutoPlayer::Options options = {}) {
    options.dataDir = dir;
    bot = std::make_unique<AutoPlayer>(options);
    Input& input = engine.System<Input>();
    UiSystem& ui = engine.System<UiSystem>();
    capture = input.pointerCapture.Connect([&ui](int id, glm::vec2 at) { return ui.PointerDown(id, at); });
    release = input.pointerRelease.Connect([&ui](int id, glm::vec2 at) { ui.PointerUp(id, at); });
    feed = engine.onInput.Connect([this, &input] {
      input.BeginFrame();
      bot->Tick();
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << SceneManager::lastError();
  }
  void WriteOneLoopBuilt() {
    std::ofstream(dir / "OneLoop.corlan", std::ios::binary)
        << R"({"mapName":"OneLoop","locations":[{"index":0,"isUnlock":true},{"index":1,"isUnlock":true},)"
           R"({"index":2,"isUnlock":true}]})";
  }
  std::string Timeline(const std::string& map) const { return ReadBotFile(dir / "autoplay" / (map + "_timeline.csv")); }
};

// The one-loop map from its first start: the bot picks up the money on the floor, builds
// the field, the shelf and the desk with it, and the run ends there, the map finished.
TEST_F(AutoplayRun, BuildsTheOneLoopMapWithTheFloorsMoneyAndEndsOnceEverythingStands) {
  Start("OneLoop");
  RunFor(60);
  ASSERT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.quitError(), "");
  EXPECT_TRUE(bot->isFinished());
  EXPECT_EQ(bot->buildsDone(), 3);
  const std::string timeline = Timeline("OneLoop");
  const size_t field = timeline.find(",build,0_Field\n"), shelf = timeline.find(",build,1_Shelf\n"),
               desk = timeline.find(",build,2_Cashier\n");
  ASSERT_NE(desk, std::string::npos) << timeline;
  EXPECT_LT(field, shelf);
  EXPECT_LT(shelf, desk);
}

// A spot offered for a video: the bot stands on it and watches the video, which builds
// it; with the ad network switched off it passes the spot over, and the map counts as
// finished once nothing else asks money.
class AutoplayVideoSpot : public AutoplayRun, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayVideoSpot, BuildsItWithItsVideoAndPassesItOverWithoutAds) {
  const bool isAdsOn = GetParam();
  Start("OneLoop");
  engine.System<AdNetwork>().settings.isEnabled = isAdsOn;
  MediationAds::instance = GameObject::Create("MediationAds")->AddComponent<AdNetworkController>();
  RunFor(0.1);
  GamePlayController* map = GamePlayController::Live();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->_builds.size(), 3u);
  map->_builds[2]->SetMoney(-1);  // the desk's spot, shown once the shelf stands
  RunFor(90);
  ASSERT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.quitError(), "");
  EXPECT_TRUE(bot->isFinished());
  EXPECT_EQ(bot->buildsDone(), isAdsOn ? 3 : 2);
  EXPECT_EQ(map->_locations[2]->gameObject()->activeSelf(), isAdsOn);
  EXPECT_EQ(bot->videosWatched(), isAdsOn ? 1 : 0);
  if (isAdsOn) EXPECT_NE(Timeline("OneLoop").find(",video,BUILD_UNLOCK "), std::string::npos) << Timeline("OneLoop");
  else EXPECT_NE(bot->doing().find("everything built but 1 video spot "), std::string::npos) << bot->doing();
}

INSTANTIATE_TEST_SUITE_P(AdsOnAndOff, AutoplayVideoSpot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "AdsOn" : "AdsOff"; });

// Playing on once it stands, the bot alone (the stick and nothing else) carries potatoes
// to the shelf and serves the customers at the desk.
TEST_F(AutoplayRun, HaulsAndServesOnTheOneLoopMap) {
  AutoPlayer::Options options;
  options.isKeepPlaying = true;
  Start("OneLoop", options);
  RunFor(90);
  ASSERT_FALSE(engine.isQuitRequested()) << engine.quitError();
  EXPECT_GE(GameData::userData.money, 3) << bot->doing();
  const std::string timeline = Timeline("OneLoop");
  EXPECT_EQ(timeline.rfind("game_seconds,money,event,detail\n0.0,0,start,OneLoop\n", 0), 0u) << timeline;
  EXPECT_NE(timeline.find("\n80.0,"), std::string::npos) << timeline;
}

// The game from its boot: the loading scene opens Mart 1, whose welcome gift the bot takes
// by pressing the gift screen's button; the gift and the floor's money build the potato
// field, its shelf and the desk, and the first customers pay at the desk.
TEST_F(AutoplayRun, PlaysTheFirstMinuteOfMart1FromTheBoot) {
  Start("Loading");
  RunFor(60);
  ASSERT_FALSE(engine.isQuitRequested()) << engine.quitError();
  ASSERT_EQ(engine.activeSceneName(), "Map01");
  const std::string timeline = Timeline("Map01");
  for (const char* build : {",build,0_PotatoField\n", ",build,1_PotatoShelf\n", ",build,2_CashierDesk\n"})
    EXPECT_NE(timeline.find(build), std::string::npos) << build << " in\n" << timeline;
  EXPECT_TRUE(UIReward::IsPaid("Map01"));  // paid through its button, not by the back action
  // The builds took all the money there was; what it has now the customers paid.
  const size_t desk = timeline.find(",build,2_CashierDesk\n");
  ASSERT_NE(desk, std::string::npos);
  const size_t rowStart = timeline.rfind('\n', desk) + 1;
  const int moneyAtDesk = std::stoi(timeline.substr(timeline.find(',', rowStart) + 1));
  EXPECT_GT(GameData::userData.money, moneyAtDesk) << timeline;
}

// Once the money pickups are taken there is nothing to gain until the first customer
// pays: a run told to give up after three game seconds without progress ends then, with
// the reason, and the timeline's last row says it.
TEST_F(AutoplayRun, EndsWithTheReasonWhenNothingProgresses) {
  WriteOneLoopBuilt();
  AutoPlayer::Options options;
  options.stuckSeconds = 3;
  Start("OneLoop", options);
  RunFor(6);
  ASSERT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.quitError().rfind("autoplay: no progress on OneLoop for 3.0 game seconds", 0), 0u)
      << engine.quitError();
  const std::string timeline = Timeline("OneLoop");
  EXPECT_NE(timeline.find(",stuck,\"no progress on OneLoop"), std::string::npos) << timeline;
  EXPECT_FALSE(bot->failure().empty());
}

// While the connectivity check's waiting shield is up nothing can be played: the bot
// waits, and that wait is not a dead end. Once the shield goes, the clock runs again.
TEST_F(AutoplayRun, WaitsUnderTheWaitingShieldWithoutCallingItADeadEnd) {
  WriteOneLoopBuilt();
  AutoPlayer::Options options;
  options.stuckSeconds = 3;
  Start("OneLoop", options);
  RunFor(1);
  ScreenHooks::waitingShield(true);
  RunFor(6);
  EXPECT_FALSE(engine.isQuitRequested()) << engine.quitError();
  EXPECT_EQ(bot->doing(), "waiting for the connection to come back");
  ScreenHooks::waitingShield(false);
  RunFor(10);
  EXPECT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.quitError().rfind("autoplay: no progress on OneLoop", 0), 0u) << engine.quitError();
}

}  // namespace
}  // namespace sf::test
