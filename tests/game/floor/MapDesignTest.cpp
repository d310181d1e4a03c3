// Each map scene against its design table in docs/design/maps.md: a broken layout
// fails here with the map, the row and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCashier.h"
#include "tests/support/MapDesign.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// The page is looked for beside the asset directory: parent_path() drops the last component of the
// path, so SHOPFLOOR_ASSET_DIR must not end in a slash, or the docs folder would be sought inside
// the assets.
const fs::path kDesignPage = fs::path(SHOPFLOOR_ASSET_DIR).parent_path() / "docs" / "design" / "maps.md";
const fs::path kFixtureDir = fs::path(SHOPFLOOR_TEST_DIR) / "data" / "design";

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// The game's own log, written to a file of the test's data directory.
class MapDesignTest : public EngineTest {
protected:
  fs::path logFile;

  void SetUp() override {
    EngineTest::SetUp();
    logFile = dir / "game.log";
    Log::SetEnabled(true);
    Log::SetFile(logFile.string());
  }
  // Runs the map's start-up (nothing saved: first play) and half a second more.
  GamePlayController* Started() {
    for (int i = 0; i < 180; ++i) {
      GamePlayController* map = GamePlayController::Live();
      if (map && map->allowSaveGame) break;
      engine.Frame(engine.frameSeconds);
    }
    GamePlayController* map = GamePlayController::Live();
    if (!map || !map->allowSaveGame) return nullptr;
    RunFor(0.5);
    return GamePlayController::Live();
  }
  std::string LogText() const {
    std::ifstream in(logFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Warnings and errors the log holds past `from` characters.
  std::vector<std::string> Complaints(size_t from) const {
    std::vector<std::string> out;
    const std::string text = LogText();
    std::istringstream lines(from < text.size() ? text.substr(from) : std::string());
    for (std::string l; std::getline(lines, l);)
      if (l.find("[warning]") != std::string::npos || l.find("[error]") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST(MapDesignPage, ReadsEveryMapAndKeepsItsOwnRules) {
  std::vector<std::string> errors;
  const std::vector<DesignMap> design = ReadMapDesign(kDesignPage, errors);
  ASSERT_TRUE(errors.empty()) << JoinedLines(errors);
  ASSERT_EQ(design.size(), 3u);
  for (const DesignMap& d : design) {
    EXPECT_FALSE(d.locations.empty()) << d.scene;
    EXPECT_FALSE(d.prices.empty()) << d.scene;
    EXPECT_FALSE(d.itemMaxCanBuys.empty()) << d.scene;
    EXPECT_EQ(CheckDesignRules(d), std::vector<std::string>{}) << JoinedLines(CheckDesignRules(d));
  }
}

TEST_F(MapDesignTest, EveryMapIsLaidOutAsItsTableSaysAndLoadsWithoutAComplaint) {
  std::vector<std::string> errors;
  const std::vector<DesignMap> design = ReadMapDesign(kDesignPage, errors);
  ASSERT_TRUE(errors.empty()) << JoinedLines(errors);

  // The game as a player starts it: the loading scene opens the first map; the others
  // open the way a portal opens them.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Loading")) << SceneManager::lastError();
  RunFor(0.8);
  for (const DesignMap& d : design) {
    SCOPED_TRACE(d.scene);
    const size_t logFrom = LogText().size();
    if (engine.activeSceneName() != d.scene && !SceneManager::LoadSceneNow(d.scene)) {
      ADD_FAILURE() << d.scene << ": the scene cannot be loaded: " << SceneManager::lastError();
      continue;
    }
    GamePlayController* map = Started();
    if (!map) {
      ADD_FAILURE() << d.scene << ": no map controller finished its start-up";
      continue;
    }
    const std::vector<std::string> faults = CheckMapScene(d, *map);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << JoinedLines(faults);
    const std::vector<std::string> complaints = Complaints(logFrom);
    EXPECT_TRUE(complaints.empty()) << d.scene << " complained while loading:" << JoinedLines(complaints);
  }
}

// The check itself on a small map laid out by a page of its own: clean as laid out, and
// each fault named by the map, the row and the field.
TEST_F(MapDesignTest, TheCheckNamesTheMapTheRowAndTheFieldOfAFault) {
  std::vector<std::string> errors;
  const std::vector<DesignMap> design = ReadMapDesign(kFixtureDir / "DesignLoop.md", errors);
  ASSERT_TRUE(errors.empty()) << JoinedLines(errors);
  ASSERT_EQ(design.size(), 1u);
  const DesignMap& d = design[0];
  ASSERT_EQ(d.locations.size(), 4u);
  EXPECT_EQ(d.MaxCustomers(), 3);
  EXPECT_EQ(d.locations[3].ObjectName(), "3_VanToMart2");

  using Break = std::function<void(GamePlayController&)>;
  const struct Case {
    const char* what;
    Break breakIt;
    std::string said;  // the one fault, or empty
  } cases[] = {
      {"as laid out", [](GamePlayController&) {}, ""},
      {"a price", [](GamePlayController& m) { m._mapConfig.locations[1].priceUnlock = 11; },
       "DesignLoop row 1 (Potato shelf) priceUnlock: the scene has 11, the design 10"},
      {"a reveal", [](GamePlayController& m) { m._mapConfig.locations[2].locationUnlocks.clear(); },
       "DesignLoop row 2 (Cashier desk) locationUnlocks: the scene has [], the design [3]"},
      {"a name", [](GamePlayController& m) { m._locations[1]->gameObject()->name = "1_Shelf"; },
       "DesignLoop row 1 (Potato shelf) object name: the scene has 1_Shelf, the design 1_PotatoShelf"},
      {"a kind", [](GamePlayController& m) { m._locations[0]->_locationType = LocationType::SHELVES; },
       "DesignLoop row 0 (Potato field) kind: the scene has SHELVES, the design MACHINE"},
      {"a second spot offered", [](GamePlayController& m) { m._builds[1]->gameObject()->SetActive(true); },
       "DesignLoop row 1 (Potato shelf) build spot: offered on first play"},
      {"a customer short", [](GamePlayController& m) { m._playerShopings.pop_back(); },
       "DesignLoop: customers: 2 in the scene, the design lets 3 in"},
      {"a queue too short",
       [](GamePlayController& m) { dynamic_cast<LocationCashier*>(m._locations[2].Get())->tranLinedUps.resize(2); },
       "DesignLoop row 2 (Cashier desk) tranLinedUps: 2 queue spots for 3 customers"},
      {"the van", [](GamePlayController& m) { m._mapConfig.indexCarActive = 3; },
       "DesignLoop: indexCarActive: the scene has 3, the design 99"},
      {"the next map", [](GamePlayController& m) { m._mapConfig.nextMap = -1; },
       "DesignLoop: nextMap: the scene has -1, the design 2"},
      {"a goods price", [](GamePlayController& m) { m._itemConfig.items[0].price = 9; },
       "DesignLoop: _itemConfig price of KHOAI_TAY: the scene has 9, the design 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t logFrom = LogText().size();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(kFixtureDir / "DesignLoop.json")) << SceneManager::lastError();
    GamePlayController* map = Started();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Complaints(logFrom), std::vector<std::string>{});
    c.breakIt(*map);
    const std::vector<std::string> faults = CheckMapScene(d, *map);
    EXPECT_EQ(faults, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said}) << JoinedLines(faults);
  }
}

TEST_F(MapDesignTest, TheDesignsOwnRulesNameTheRowThatBreaksThem) {
  const fs::path page = dir / "maps.md";
  std::ifstream in(kFixtureDir / "DesignLoop.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string broken = text.str();
  // The desk is revealed by the field as well as the shelf, the shelf costs nothing, and
  // the vans start with it.
  auto Replace = [&](const std::string& from, const std::string& to) {
    const size_t at = broken.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    broken.replace(at, from.size(), to);
  };
  Replace("| `NONE` | 5 | 0 | [1] |", "| `NONE` | 5 | 0 | [1, 2] |");
  Replace("| `KHOAI_TAY` | 10 |", "| `KHOAI_TAY` | 0 |");
  Replace("`indexCarActive` 99", "`indexCarActive` 1");  // vans at a shelf
  std::ofstream(page) << broken;
  std::vector<std::string> errors;
  const std::vector<DesignMap> design = ReadMapDesign(page, errors);
  ASSERT_TRUE(errors.empty()) << JoinedLines(errors);
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(CheckDesignRules(design[0]),
            (std::vector<std::string>{"DesignLoop row 1: priceUnlock 0 never builds",
                                      "DesignLoop row 2: revealed by 2 earlier locations, not exactly one",
                                      "DesignLoop row 1: indexCarActive names it, but it is no loading dock (kind MAP)"}));

  // A row that does not read is said with its line.
  Replace("| 3 | `NEXTMAP` |", "| three | `NEXTMAP` |");
  std::ofstream(page) << broken;
  errors.clear();
  ReadMapDesign(page, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("maps.md:15: DesignLoop")) << errors[0];
}

}  // namespace
}  // namespace sf::test
