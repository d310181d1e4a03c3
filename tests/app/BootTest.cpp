// The boot end to end: the built program started on the loading scene, and the loading
// scene run in-process.

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "game/core/GameData.h"
#include "game/floor/Corlan.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that cannot be opened reads as an empty text, which the callers' own checks then reject.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BootRun {
  int exitCode = -1;
  std::string log;  // standard error with --log
};

class BootTest : public TempDataDirTest {
protected:
  BootRun Boot(int frames = 300, const std::string& args = "") const {
    const fs::path errFile = dir / "boot.err";
    const std::string command = std::string("'") + SHOPFLOOR_BINARY + "' --headless --log --frames " +
                                std::to_string(frames) + " --data-dir '" + dir.string() + "' " + args + " >/dev/null 2>'" +
                                errFile.string() + "'";
    const int status = std::system(command.c_str());
    BootRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errFile)};
    fs::remove(errFile);
    return run;
  }
  json Settings() const { return json::parse(ReadAll(dir / "settings.json")); }
  std::string ProfileText() const { return Settings()["string"][std::string(GameData::DATA_USER_KEY)]; }
};

// What a first start stores, checked on the profile's text.
void ExpectFirstStartProfile(const std::string& text) {
  const json profile = json::parse(text);
  // The sizes are asserted before element 0 is read below. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(profile["listPhoneCarSave"].size(), 10u);
  ASSERT_EQ(profile["dataUpgradeMaps"].size(), 1u);
  ASSERT_EQ(profile["dataMapProcess"].size(), 1u);
  const json& map0 = profile["dataUpgradeMaps"][0];
  EXPECT_FALSE(map0["openMachines"].empty());
  // The lists run in parallel, one stack level for each open slot, so their lengths must agree.
  EXPECT_EQ(map0["openMachines"].size(), map0["levelStackMachines"].size());
  EXPECT_EQ(map0["openStaffs"].size(), map0["levelStackStaffs"].size());
  EXPECT_EQ(profile["isOffMusic"], true);
  EXPECT_EQ(profile["isOffSound"], false);
  EXPECT_EQ(profile["timeShowInter"], 90);
  EXPECT_NEAR(profile["processAbleToShowAds"].get<double>(), 0.07, 1e-6);
  EXPECT_EQ(profile["mapCurrent"], 0);
}

TEST_F(BootTest, FirstStartLoadsMap01AndStoresANewProfileOnQuit) {
  const BootRun run = Boot();
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t loading = run.log.find("Scene \"Loading\" loaded");
  const size_t map = run.log.find("Scene \"Map01\" loaded");
  // Both positions are asserted before they are compared: npos is the largest size_t, so a missing
  // map line would otherwise pass as coming later.
  ASSERT_NE(loading, std::string::npos) << run.log;
  ASSERT_NE(map, std::string::npos) << run.log;
  EXPECT_LT(loading, map);
  ExpectFirstStartProfile(ProfileText());

  // Every stored date-time reads with Python's own ISO reader.
  const fs::path profile = dir / "profile.json";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Python opens it.
  std::ofstream(profile) << ProfileText();
  const std::string script =
      "import json, sys\n"
      "from datetime import datetime\n"
      "p = json.load(open(sys.argv[1]))\n"
      "times = [p['timeDayCurrent']] + [m['timeReceive'] for m in p['dataMapProcess']]"
      " + [c['timeActive'] for c in p['listPhoneCarSave']]\n"
      "for t in times: datetime.fromisoformat(t)\n"
      "print(len(times))\n";
  std::ofstream(dir / "check.py") << script;
  const std::string command = "python3 '" + (dir / "check.py").string() + "' '" + profile.string() + "' > '" +
                              (dir / "check.out").string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "check.out");
  // 1 current day + 1 map process + 10 phone cars = 12 times. The exact text also shows that no
  // list was empty and that Python printed no warning.
  EXPECT_EQ(ReadAll(dir / "check.out"), "12\n");
}

TEST_F(BootTest, TheBootAsksTheConfigurationServerAndTheValuesFileAndKeepsWhatTheyGaveInTheProfile) {
  LocalHttpServer server(60);
  ASSERT_TRUE(server.Start());
  server.Route("/android.json",
               LocalHttpServer::Answer::Ok(R"({"timeShowInter": 45, "processAbleToShowAds": 0.05, "isOpenCheckNetwork": false})"));
  std::ofstream(dir / "remote_values.json") << R"({"timeShowInter": 60})";  // applied five seconds in: last
  const BootRun run = Boot(600, "--remote-config '" + server.Url() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_NE(run.log.find("New settings loaded this session; update values accordingly."), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Fetch Success"), std::string::npos) << run.log;
  const json profile = json::parse(ProfileText());
  EXPECT_EQ(profile["timeShowInter"], 60);
  EXPECT_NEAR(profile["processAbleToShowAds"].get<double>(), 0.05, 1e-6);
}

TEST_F(BootTest, ASecondRunReadsTheProfileBackInTheSameShape) {
  ASSERT_EQ(Boot().exitCode, 0);
  // Read before the second run, which writes to the same settings file.
  const json first = json::parse(ProfileText());
  const BootRun second = Boot();
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const json again = json::parse(ProfileText());
  EXPECT_EQ(again["listPhoneCarSave"].size(), 10u);
  EXPECT_EQ(again["dataUpgradeMaps"], first["dataUpgradeMaps"]);
  EXPECT_EQ(again["dataMapProcess"].size(), first["dataMapProcess"].size());
  EXPECT_EQ(again["isFistOpenApp"], false);
  // This JSON type keeps its keys sorted, so the comparison finds added or lost fields but not a
  // changed order in the file.
  std::vector<std::string> keys, keysAgain;
  for (const auto& [k, v] : first.items()) keys.push_back(k);
  for (const auto& [k, v] : again.items()) keysAgain.push_back(k);
  EXPECT_EQ(keysAgain, keys);
}

TEST_F(BootTest, ACorruptProfileIsKeptAsideAndTheGameStartsFresh) {
  // The settings file itself is valid JSON and only the profile text inside it is cut short, so
  // the settings load and the profile fails. The key is spelled out here and must equal
  // DATA_USER_KEY.
  std::ofstream(dir / "settings.json") << R"({"string":{"data_user_key":"{\"money\": 5, broken"}})";
  const BootRun run = Boot();
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("Scene \"Map01\" loaded"), std::string::npos) << run.log;
  ExpectFirstStartProfile(ProfileText());

  // The old text is kept whole beside the settings, and said so once.
  bool isKept = false;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(GameData::DATA_USER_KEY) && e.path().extension() == ".bad")
      isKept = ReadAll(e.path()) == R"({"money": 5, broken)";
  EXPECT_TRUE(isKept);
  std::istringstream lines(run.log);
  int mentions = 0;
  // The comparison adds 1 for a line that names the kept file, however often the name occurs in
  // that line.
  for (std::string line; std::getline(lines, line);) mentions += line.find(".bad") != std::string::npos;
  EXPECT_EQ(mentions, 1) << run.log;
}

TEST_F(BootTest, AStartThatCannotReachAMapSaysSoInOneLineAndFails) {
  const struct Case {
    const char* what;
    const char* file;     // under the asset folder
    const char* text;     // written there, or null to remove the file
    const char* said;     // what the one line must name
    bool isRendered = false;
  } cases[] = {
      {"Map01 is missing", "scenes/Map01.json", nullptr, "Map01"},
      {"Map01 is broken", "scenes/Map01.json", R"({"objects": [{"name": )", "Map01"},
      {"a design table is broken", "ScripableObjects/MapData/Map02Upgrades.json", "{\"indexMap\": 1,",
       "ScripableObjects/MapData/Map02Upgrades.json"},
      {"the player table is missing", "ScripableObjects/PlayerData/PlayerUpgrade.json", nullptr,
       "ScripableObjects/PlayerData"},
      {"a design table is broken, in a screenshot run", "ScripableObjects/MapData/Map03Upgrades.json", "{",
       "ScripableObjects/MapData/Map03Upgrades.json", true},
  };
  const fs::path assets = dir / "assets";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of the assets, so the file broken by the case before
    // cannot cause this failure.
    fs::remove_all(assets);
    fs::copy(SHOPFLOOR_ASSET_DIR, assets, fs::copy_options::recursive);
    if (c.text) std::ofstream(assets / c.file) << c.text;
    else fs::remove(assets / c.file);
    const fs::path errFile = dir / "boot.err";
    const std::string binary = std::string("'") + SHOPFLOOR_BINARY + "'";
    // The offscreen driver lets the screenshot path run on a machine without a display.
    const std::string mode = c.isRendered ? "SDL_VIDEODRIVER=offscreen " + binary + " --screenshot '" +
                                                (dir / "shot.png").string() + "'"
                                          : binary + " --headless";
    // Unlike Boot, this passes no --log, so the failure line must be all that standard error
    // holds.
    const std::string command = mode + " --frames 120 --assets '" + assets.string() + "' --data-dir '" +
                                dir.string() + "' >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    const std::string err = ReadAll(errFile);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_TRUE(err.starts_with("shopfloor: ")) << err;
    // The first line break has to be the last character. For an empty text both sides would be
    // npos and match, so the prefix check above is what rules that out.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // exactly one line
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

// The loading scene in-process: its long-lived controllers survive the map change.
using BootSceneTest = EngineTest;

TEST_F(BootSceneTest, TheControllersSurviveIntoTheMapAndBuildsReachAnalytics) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Loading")) << SceneManager::lastError();
  RunFor(0.4);
  EXPECT_EQ(engine.activeSceneName(), "Loading");
  RunFor(0.3);
  ASSERT_EQ(engine.activeSceneName(), "Map01");
  EXPECT_NE(SoundController::Live(), nullptr);
  EXPECT_NE(VibrationController::Live(), nullptr);
  ASSERT_NE(FindObjectOfType<GameData>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Corlan>(), nullptr);  // the loader stays with the boot scene

  GameData::Instance()->AddProcessOpenMap(0, 3, nullptr);
  GameData::Instance()->AddProcessOpenMap(0, 3, nullptr);  // counted once
  EXPECT_EQ(Analytics::ReadEventNames(), (std::vector<std::string>{"Map0_build3"}));
}

}  // namespace
}  // namespace sf::test
