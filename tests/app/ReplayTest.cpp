// A recorded game replays to the same game: the bot plays a game minute with
// --record, --replay plays the file back into an empty data directory, and the saves
// written at the end are the same bytes; a game that asked servers and a values file
// replays with their recorded answers and asks nobody. A replay that cannot be faithful
// is refused and touches nothing.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadReplayFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Replay : public ::testing::Test {
protected:
  fs::path base;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shopfloor-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base, ec);
  }

  // Runs the program (stopped after three minutes); its exit code, standard error kept.
  int Run(const std::string& args, std::string* err = nullptr) {
    const fs::path errFile = base / "stderr.txt";
    const std::string command = "timeout 180 '" + std::string(SHOPFLOOR_BINARY) + "' " + args + " >/dev/null 2>'" +
                                errFile.string() + "'";
    const int status = std::system(command.c_str());
    if (err) *err = ReadReplayFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Quoted(const fs::path& p) const { return "'" + p.string() + "'"; }

  // Every file of a data directory but the bot's timelines, by name.
  static std::map<std::string, std::string> Saves(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().lexically_relative(dir).generic_string();
      if (name == "autoplay") {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files[name] = ReadReplayFile(it->path());
    }
    return files;
  }
};

TEST_F(Replay, ABotGameReplaysToTheSameSavesByteForByte) {
  const fs::path played = base / "played", replayed = base / "replayed", file = base / "game.rec";
  std::string err;
  // A game minute: the bot builds, hauls and serves on Mart 1.
  ASSERT_EQ(Run("--headless --autoplay --seed 11 --frames 3600 --data-dir " + Quoted(played) + " --record " +
                    Quoted(file),
                &err),
            0)
      << err;
  const auto saves = Saves(played);
  ASSERT_TRUE(saves.count("settings.json")) << "no profile was written";
  ASSERT_TRUE(saves.count("Map01.corlan")) << "no map save was written";

  ASSERT_EQ(Run("--headless --data-dir " + Quoted(replayed) + " --replay " + Quoted(file), &err), 0) << err;
  const auto replayedSaves = Saves(replayed);
  for (const auto& [name, bytes] : saves) {
    ASSERT_TRUE(replayedSaves.count(name)) << name << " was not written by the replay";
    EXPECT_EQ(replayedSaves.at(name), bytes) << name << " differs after the replay";
  }
  EXPECT_EQ(replayedSaves.size(), saves.size());

  // The played directory now holds the end state: a replay into it is refused, and
  // nothing there changes.
  EXPECT_EQ(Run("--headless --data-dir " + Quoted(played) + " --replay " + Quoted(file), &err), 1);
  EXPECT_NE(err.find("not in the recording's start state"), std::string::npos) << err;
  EXPECT_EQ(Saves(played), saves);

  // A damaged recording is refused before anything runs.
  std::string text = ReadReplayFile(file);
  text[text.size() / 2] = text[text.size() / 2] == '1' ? '2' : '1';
  std::ofstream(base / "damaged.rec", std::ios::binary) << text;
  const fs::path untouched = base / "untouched";
  EXPECT_EQ(Run("--headless --data-dir " + Quoted(untouched) + " --replay " + Quoted(base / "damaged.rec"), &err), 1);
  EXPECT_NE(err.find("is refused: damaged"), std::string::npos) << err;
  EXPECT_TRUE(Saves(untouched).empty());
}

TEST_F(Replay, AGameThatAskedServersReplaysWithTheirRecordedAnswersAndAsksNobody) {
  using sf::test::LocalHttpServer;
  LocalHttpServer server(120);
  ASSERT_TRUE(server.Start());
  // The configuration server turns the connectivity check on; the check's address fails,
  // so the waiting shield stops the bot from ten seconds in, in whichever frame the
  // failure came.
  server.Route("/android.json", LocalHttpServer::Answer::Ok(
                                    R"({"timeShowInter": 45, "processAbleToShowAds": 0.05, "isOpenCheckNetwork": true})"));
  server.Route("/ping", LocalHttpServer::Answer::Status(503));
  const fs::path values = base / "values.json";  // outside the data directory
  std::ofstream(values) << R"({"timeShowInter": 70})";
  const fs::path played = base / "played", replayed = base / "replayed", file = base / "game.rec";
  const std::string servers = " --remote-config " + Quoted(server.Url()) + " --ping-url " + Quoted(server.Url("/ping")) +
                              " --remote-values " + Quoted(values);
  std::string err;
  ASSERT_EQ(Run("--headless --autoplay --seed 5 --frames 900 --data-dir " + Quoted(played) + servers + " --record " +
                    Quoted(file),
                &err),
            0)
      << err;
  const int asked = server.requestCount();
  ASSERT_GE(asked, 2) << "the configuration server and the connectivity check";
  const auto saves = Saves(played);
  const auto store = nlohmann::json::parse(saves.at("settings.json"), nullptr, false);
  ASSERT_TRUE(store.contains("string") && store["string"].contains("data_user_key")) << saves.at("settings.json");
  const auto profile = nlohmann::json::parse(store["string"]["data_user_key"].get<std::string>(), nullptr, false);
  EXPECT_EQ(profile.value("isOpenCheckNetwork", false), true) << "the server's switch";
  EXPECT_EQ(profile.value("timeShowInter", 0.0), 70.0) << "the values file's, applied last";

  // Now the servers and the file would answer otherwise: the replay does not ask them.
  server.Route("/android.json", LocalHttpServer::Answer::Ok(R"({"isOpenCheckNetwork": false})"));
  server.Route("/ping", LocalHttpServer::Answer::Ok("up"));
  fs::remove(values);
  EXPECT_EQ(Run("--headless --data-dir " + Quoted(replayed) + " --replay " + Quoted(file) + " --ping-url " +
                    Quoted(server.Url("/ping")),
                &err),
            2)
      << "the settings are the recording's";
  EXPECT_NE(err.find("drop --ping-url"), std::string::npos) << err;
  ASSERT_EQ(Run("--headless --data-dir " + Quoted(replayed) + " --replay " + Quoted(file), &err), 0) << err;
  EXPECT_EQ(server.requestCount(), asked) << "the replay asked a server";
  EXPECT_EQ(Saves(replayed), saves);
}

}  // namespace
