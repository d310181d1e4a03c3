// The two configuration services against a real HTTP server on 127.0.0.1 and a local
// file: what each answer leaves in the profile.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/net/WebRequests.h"
#include "game/services/FirebaseRemote.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace sf::test {
namespace {

// The stored values every case starts from, and what the profile holds at the end.
struct Pacing {
  double timeShowInter;
  double processAbleToShowAds;
  bool isOpenCheckNetwork;
};
constexpr Pacing kStored{30, 0.1, true};
constexpr const char* kStoredProfile =
    R"({"timeShowInter": 30, "processAbleToShowAds": 0.1, "isOpenCheckNetwork": true})";

using Answer = LocalHttpServer::Answer;

class RemoteConfigTest : public GameDataTest {
protected:
  LocalHttpServer server{30};

  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(server.Start());
  }

  // Frames (a millisecond of wall time apart) until the condition holds, for at most
  // the wall seconds given.
  bool FramesUntil(const std::function<bool()>& condition, double wallSeconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition() && std::chrono::steady_clock::now() < until) {
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  // What the profile holds once saved.
  static Pacing SavedPacing(GameData* data) {
    data->SaveDataUser();
    const auto j = StoredProfile();
    return {j["timeShowInter"].get<double>(), j["processAbleToShowAds"].get<double>(),
            j["isOpenCheckNetwork"].get<bool>()};
  }

  // A fresh start: the stored profile, GameData and the first service.
  RemoteConfigManager* StartFirst(GameData*& data) {
    StoreProfile(kStoredProfile);
    data = LoadedGameData();
    return GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
  }
};

void ExpectPacing(const Pacing& got, const Pacing& expected) {
  EXPECT_NEAR(got.timeShowInter, expected.timeShowInter, 1e-6);
  EXPECT_NEAR(got.processAbleToShowAds, expected.processAbleToShowAds, 1e-6);
  EXPECT_EQ(got.isOpenCheckNetwork, expected.isOpenCheckNetwork);
}

TEST_F(RemoteConfigTest, EachServerAnswerLeavesTheProfileAsItShould) {
  struct Case {
    const char* what;
    Answer answer;
    bool isUrlClosed;
    bool isFetched;
    Pacing expected;
  };
  const Case cases[] = {
      {"200 with good values",
       Answer::Ok(R"({"timeShowInter": 45, "processAbleToShowAds": 0.05, "isOpenCheckNetwork": false})"), false, true,
       {45, 0.05, false}},
      {"200 with timeShowInter only", Answer::Ok(R"({"timeShowInter": 45})"), false, true, {45, 0.1, true}},
      {"200 with values out of bounds",
       Answer::Ok(R"({"timeShowInter": 0, "processAbleToShowAds": 1.5, "isOpenCheckNetwork": false})"), false, true,
       {30, 0.1, false}},
      {"200 with values of the wrong kind",
       Answer::Ok(R"({"timeShowInter": "45", "processAbleToShowAds": 0.2, "isOpenCheckNetwork": 1})"), false, true,
       {30, 0.2, true}},
      {"404", Answer::Status(404, "no such environment"), false, false, kStored},
      {"malformed JSON", Answer::Ok(R"({"timeShowInter": 45,)"), false, false, kStored},
      {"a JSON list", Answer::Ok("[45, 0.05, true]"), false, false, kStored},
      {"slow past the timeout", Answer::Slow(R"({"timeShowInter": 45})", 3), false, false, kStored},
      {"a huge body", Answer::Ok(std::string(100'000, ' ') + "{}"), false, false, kStored},
      {"a redirect loop", Answer::Redirect(302, "/android.json"), false, false, kStored},
      {"a closed port", Answer{}, true, false, kStored},
  };
  const std::string closedUrl = "http://127.0.0.1:" + std::to_string(ClosedLocalPort());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Route("/android.json", c.answer);
    RemoteConfigManager::serverUrl = c.isUrlClosed ? closedUrl : server.Url("/");
    GameData* data = nullptr;
    RemoteConfigManager* manager = StartFirst(data);
    manager->timeoutSeconds = 1;
    ASSERT_TRUE(FramesUntil([&] { return manager->isInitialized; }));
    Frames(2);  // the applying routine's turn
    EXPECT_EQ(manager->isFetched, c.isFetched);
    EXPECT_FALSE(manager->isFetching);
    ExpectPacing(SavedPacing(data), c.expected);

    Destroy(manager->gameObject());
    Destroy(data->gameObject());
    Frames();
    GameData::userData = UserData{};
  }
}

TEST_F(RemoteConfigTest, WithoutAServerNoRequestIsMadeAndTheLastGoodAnswerStaysForTheNextStart) {
  server.Route("/android.json",
               Answer::Ok(R"({"timeShowInter": 45, "processAbleToShowAds": 0.05, "isOpenCheckNetwork": true})"));
  RemoteConfigManager::serverUrl = server.Url();
  GameData* data = nullptr;
  RemoteConfigManager* manager = StartFirst(data);
  ASSERT_TRUE(FramesUntil([&] { return manager->isInitialized; }));
  Frames(2);
  bool isAnswered = false, isRemote = false;
  manager->Fetch([&](bool remote) { isAnswered = true; isRemote = remote; });  // already fetched: at once
  EXPECT_TRUE(isAnswered && isRemote);
  data->OnApplicationQuit();  // saves the profile
  EXPECT_EQ(server.requestCount(), 1);
  Destroy(manager->gameObject());
  Destroy(data->gameObject());
  Frames();

  // The next start is offline: the profile's values hold from its first frame.
  GameData::userData = UserData{};
  PlayerPrefs::Unload();
  RemoteConfigManager::serverUrl.clear();
  data = LoadedGameData();
  manager = GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
  Frames(120);
  EXPECT_FALSE(manager->isInitialized);
  EXPECT_FALSE(manager->isFetching);
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_FLOAT_EQ(data->timeShowInter, 45);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.05f);
  EXPECT_TRUE(data->isOpenCheckNetwork);
}

TEST_F(RemoteConfigTest, TheEnvironmentSettingPicksTheDocumentAndItsIdentifier) {
  server.Route("/developer.json", Answer::Ok(R"({"timeShowInter": 20})"));
  RemoteConfigManager::serverUrl = server.Url("/");
  RemoteConfigManager::environmentName = "developer";
  GameData* data = nullptr;
  RemoteConfigManager* manager = StartFirst(data);
  ASSERT_TRUE(FramesUntil([&] { return manager->isInitialized; }));
  Frames(2);
  EXPECT_EQ(manager->environment, RemoteEnvironment::Developer);
  EXPECT_EQ(manager->environmentId, manager->environmentDeveloper);
  EXPECT_EQ(manager->environmentId.size(), 36u);
  EXPECT_FLOAT_EQ(data->timeShowInter, 20);
}

// ---- the second service: a local file in percent ----------------------------------------

TEST_F(RemoteConfigTest, EachValuesFileLeavesTheProfileAsItShould) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: no file
    bool isSuccess;
    Pacing expected;
  };
  const Case cases[] = {
      {"good values", R"({"timeShowInter": 60, "processAbleToShowAds": 5, "isOpenCheckNetwork": false})", true,
       {60, 0.05, false}},
      {"only the defaults", "{}", true, kStored},
      {"a percent that is not whole", R"({"timeShowInter": 60, "processAbleToShowAds": 7.5, "isOpenCheckNetwork": true})",
       true, kStored},
      {"without two keys", R"({"timeShowInter": 60})", true, {60, 0.1, true}},
      {"a share out of bounds", R"({"timeShowInter": 60, "processAbleToShowAds": 200, "isOpenCheckNetwork": false})",
       true, {60, 0.1, false}},
      {"malformed JSON", R"({"timeShowInter": 60,)", false, kStored},
      {"no file", nullptr, false, kStored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = dir / FirebaseRemote::kDefaultFileName;
    std::filesystem::remove(file);
    if (c.file) std::ofstream(file) << c.file;
    StoreProfile(kStoredProfile);
    GameData* data = LoadedGameData();
    FirebaseRemote* remote = GameObject::Create("FirebaseRemote")->AddComponent<FirebaseRemote>();
    bool isAnswered = false, isSuccess = false;
    RunUntil(Time::time + 4.9);
    EXPECT_FALSE(remote->isFetching);  // not yet: five seconds in
    remote->Fetch([&](bool success) { isAnswered = true; isSuccess = success; });
    Frames(2);
    EXPECT_TRUE(isAnswered);
    EXPECT_EQ(isSuccess, c.isSuccess);
    EXPECT_EQ(remote->isFetched, c.isSuccess);
    ExpectPacing(SavedPacing(data), c.expected);

    Destroy(remote->gameObject());
    Destroy(data->gameObject());
    Frames();
    GameData::userData = UserData{};
  }
}

TEST_F(RemoteConfigTest, TheSecondServiceFetchesFiveSecondsInOnceAndASecondCopyRemovesItself) {
  std::ofstream(dir / "elsewhere.json") << R"({"timeShowInter": 60, "processAbleToShowAds": 5})";
  FirebaseRemote::valuesFile = (dir / "elsewhere.json").string();
  StoreProfile(kStoredProfile);
  GameData* data = LoadedGameData();
  FirebaseRemote* remote = GameObject::Create("FirebaseRemote")->AddComponent<FirebaseRemote>();
  Ref<GameObject> second = GameObject::Create("FirebaseRemote");
  second->AddComponent<FirebaseRemote>();
  RunUntil(Time::time + 4.9);
  EXPECT_FALSE(remote->isFetched);
  RunUntil(Time::time + 0.3);
  EXPECT_TRUE(remote->isFetched);
  EXPECT_EQ(FirebaseRemote::instance.Get(), remote);
  EXPECT_FALSE(second);  // its object went
  EXPECT_FLOAT_EQ(data->timeShowInter, 60);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.05f);

  // Fetched once: a later fetch answers at once and changes nothing.
  std::ofstream(dir / "elsewhere.json") << R"({"timeShowInter": 15})";
  bool isSuccess = false;
  remote->Fetch([&](bool success) { isSuccess = success; });
  EXPECT_TRUE(isSuccess);
  Frames(2);
  EXPECT_FLOAT_EQ(data->timeShowInter, 60);
}

}  // namespace
}  // namespace sf::test
