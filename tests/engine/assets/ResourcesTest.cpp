#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/AssetsFixture.h"

namespace sf::test {
namespace {

using ResourcesTest = AssetsTest;

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetRoot) {
  // Besides absolute paths and "..", the list has forms that stay inside the root, such as a
  // doubled slash, a "." segment or a backslash.
  const char* refused[] = {"",        "/etc/passwd", "../secret", "Item/../../x", "Item/./01MONEY",
                           "Item//01MONEY", "Item/",   "Item\\01MONEY", "..",       "."};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Resources::IsValidPath(path));
    EXPECT_FALSE(Resources::FileOf(path));
    std::string error;
    EXPECT_FALSE(Resources::Load(path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Resources::LoadJson(path));
  }
  EXPECT_TRUE(Resources::ListFiles("../assets").empty());
  EXPECT_TRUE(Resources::IsValidPath("ScripableObjects/MapData/ProcessMap/Map01"));
  EXPECT_TRUE(Resources::IsValidPath("Item/..hidden"));  // a name that merely starts with dots
}

TEST_F(ResourcesTest, LoadReadsOnceAndCachesUntilTheRootChanges) {
  TemplateRef a = Resources::Load("Item/01MONEY");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.path(), "Item/01MONEY");
  EXPECT_EQ(a->name(), "01MONEY");
  // The extension is optional, and both spellings share one cache entry.
  EXPECT_EQ(Resources::Load("Item/01MONEY.json"), a);
  Resources::SetRoot(SHOPFLOOR_TEST_DIR "/data/assets");
  TemplateRef again = Resources::Load("Item/01MONEY");
  EXPECT_TRUE(again);
  // A ref taken before the change stays usable but is no longer the one that Load returns.
  EXPECT_FALSE(again == a);
}

TEST_F(ResourcesTest, MissingOrMalformedFilesAreReportedByName) {
  std::string error;
  EXPECT_FALSE(Resources::Load("Item/NOPE", &error));
  EXPECT_NE(error.find("Item/NOPE: no such file"), std::string::npos) << error;
  EXPECT_FALSE(Resources::LoadJson("scenes/NotJson", &error));
  EXPECT_NE(error.find("NotJson.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  EXPECT_FALSE(Resources::Load("tables", &error));  // a folder is no template
  // The ".." would lead back to tables/b, which exists, yet the load must fail.
  EXPECT_FALSE(Resources::Load("tables/more/../b", &error));
}

// A FIFO in the asset tree (a template, a scene, a sound) is refused at once, named in the
// error, instead of the game waiting for a writer that never comes.
TEST_F(ResourcesTest, AFifoInTheAssetTreeIsRefusedWithoutWaitingOnIt) {
  const std::filesystem::path root = dir / "assets";
  std::filesystem::create_directories(root / "Item");
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "Sounds");
  Resources::SetRoot(root);
  struct Case {
    const char* file;
    std::function<bool(std::string&)> open;  // true when it was read
  };
  const Case cases[] = {
      {"Item/Stuck.json", [](std::string& e) { return bool(Resources::Load("Item/Stuck", &e)); }},
      {"scenes/Stuck.json",
       [&](std::string& e) {
         const bool isRead = SceneManager::LoadSceneFileNow(root / "scenes/Stuck.json");
         e = SceneManager::lastError();
         return isRead;
       }},
      {"Sounds/Stuck.wav", [](std::string& e) { return bool(AudioClip::Load("Sounds/Stuck", &e)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path fifo = root / c.file;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    bool isRead = true;
    EXPECT_TRUE(FinishesWithoutWaitingOn(fifo, [&] { isRead = c.open(error); }));
    EXPECT_FALSE(isRead);
    EXPECT_NE(error.find("Stuck"), std::string::npos) << error;
  }
}

TEST_F(ResourcesTest, ListsTheFilesOfAFolderInNameOrder) {
  EXPECT_EQ(Resources::ListFiles("tables"), (std::vector<std::string>{"tables/a", "tables/b"}));
  // A folder may end in a slash here, although Load refuses "Item/".
  EXPECT_EQ(Resources::ListFiles("tables/"), (std::vector<std::string>{"tables/a", "tables/b"}));
  EXPECT_EQ(Resources::ListFiles("tables", ".txt"), (std::vector<std::string>{"tables/c"}));
  EXPECT_TRUE(Resources::ListFiles("no_such_folder").empty());
  // Listed names have no extension and can go straight into LoadJson; index 1 is tables/b.
  auto table = Resources::LoadJson(Resources::ListFiles("tables")[1]);
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)["rows"], nlohmann::json({1, 2}));
}

TEST_F(ResourcesTest, ListsSubfoldersTooWhenAskedInPathOrder) {
  EXPECT_EQ(Resources::ListFiles("tables", ".json", true),
            (std::vector<std::string>{"tables/a", "tables/b", "tables/more/d"}));
  EXPECT_EQ(Resources::ListFiles("tables", ".txt", true), (std::vector<std::string>{"tables/c"}));
  EXPECT_TRUE(Resources::ListFiles("no_such_folder", ".json", true).empty());
  EXPECT_TRUE(Resources::ListFiles("../assets", ".json", true).empty());
  // Index 2 is tables/more/d, so a path from a subfolder loads in the same way.
  EXPECT_TRUE(Resources::LoadJson(Resources::ListFiles("tables", ".json", true)[2]));
}

}  // namespace
}  // namespace sf::test
