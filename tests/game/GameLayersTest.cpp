// Which game folder may include which: core/ at the bottom, then services/, then floor/,
// characters/ and ui/, with presentation/ and autoplay/ on top. A lower folder that only
// tells a higher one something goes through the event bus or a Hook; the pairs below
// are the places where the game's data model ties two folders of the middle.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sf::test {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {}},
    {"services", {"core"}},
    {"floor", {"core", "services", "characters"}},
    {"characters", {"core", "services", "floor"}},
    {"ui", {"core", "services", "floor", "characters"}},
    {"presentation", {"core", "services", "floor", "characters", "ui"}},
    {"autoplay", {"core", "services", "floor", "characters", "ui", "presentation"}},
};

// file (under game/) -> header it may include beyond its folder's rule, and why.
const std::multimap<std::string, std::string> kTies = {
    // the game state reports a location's first build; the analytics door is a leaf
    // that includes nothing of the game
    {"core/GameData.cpp", "services/FirebaseAnalyticsHelper.h"},
    {"floor/LocationMachine.cpp", "ui/UILocation.h"},            // a machine holds its panel
    {"floor/LocationCar.cpp", "ui/UILocation.h"},                // a van holds its order panel
    {"floor/GamePlayController.cpp", "ui/UIManager.h"},          // a map starts once the screens are up
    {"floor/BootServices.cpp", "ui/UIManager.h"},                // a map opened alone makes the screens' manager
    {"characters/PlayerAIShopingController.cpp", "ui/UIShopingTask.h"},  // a customer holds its bubble
};

bool IsTie(const std::string& file, const std::string& header) {
  auto [from, to] = kTies.equal_range(file);
  for (auto it = from; it != to; ++it)
    if (it->second == header) return true;
  return false;
}

TEST(GameLayersTest, EachFolderIncludesOnlyTheFoldersBelowItAndTheTiesOfTheDataModel) {
  const fs::path game = fs::path(SHOPFLOOR_TEST_DIR) / ".." / "game";
  ASSERT_TRUE(fs::is_directory(game)) << game;
  const std::regex include(R"re(^\s*#\s*include\s*"game/([a-z]+)/([^"]+)")re");
  std::vector<std::string> wrong;
  std::set<std::string> tiesSeen;
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), game).generic_string();
    const std::string folder = file.substr(0, file.find('/'));
    auto rule = kMayInclude.find(folder);
    if (rule == kMayInclude.end()) {
      wrong.push_back(file + ": a game folder this test does not know; give it its place above");
      continue;
    }
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string to = m[1];
      const std::string header = to + "/" + std::string(m[2]);
      if (to == folder || rule->second.count(to)) continue;
      if (IsTie(file, header)) {
        tiesSeen.insert(file + " -> " + header);
        continue;
      }
      wrong.push_back(file + " includes " + header);
    }
  }
  EXPECT_GT(files, 100u);
  for (const auto& [file, header] : kTies)
    EXPECT_TRUE(tiesSeen.count(file + " -> " + header)) << file << " no longer includes " << header
                                                        << ": drop the tie";
  for (const std::string& w : wrong)
    ADD_FAILURE() << w << " (tell the higher folder through the event bus or a Hook, engine/core/Hook.h)";
}

}  // namespace
}  // namespace sf::test
