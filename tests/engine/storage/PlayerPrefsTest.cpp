#include "engine/storage/PlayerPrefs.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public TempDataDirTest {
protected:
  fs::path SettingsFile() const { return dir / "settings.json"; }
  // Writes past the store, which does not notice a changed file while its values are loaded. Put
  // the file in place before the first access, or call Unload afterwards.
  void PutSettings(const std::string& text) { std::ofstream(SettingsFile(), std::ios::binary) << text; }
  // Saves, forgets the values in memory and reads them back from the file.
  void SaveAndReload() {
    // A failed ASSERT leaves only this helper, not the test that called it. The values then stay
    // loaded, since Unload is not reached.
    ASSERT_TRUE(PlayerPrefs::Save()) << PlayerPrefs::LastProblem();
    PlayerPrefs::Unload();
  }
};

// A profile of about 50 KB in the shape the game stores under "data_user_key".
std::string LargeProfile() {
  nlohmann::json profile = {{"money", 125000}, {"isOffMusic", true}, {"name", "Łukasz – 店長 🛒"}};
  // Each entry comes to about 110 bytes of JSON, so 480 of them pass the 51,200 bytes checked
  // below. The first push_back turns the absent key into an array.
  for (int i = 0; i < 480; ++i)
    profile["listPhoneCarSave"].push_back(
        {{"id", i}, {"isActive", i % 2 == 0}, {"timeActive", "2024-03-05T10:00:00Z"},
         {"taskWorks", {{{"idItem", i % 7}, {"max", 12}, {"current", 3}}}}});
  std::string text = profile.dump();
  EXPECT_GE(text.size(), 50u * 1024);
  return text;
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyThroughTheFile) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The list holds values that text tends to spoil: a negative zero, whole numbers that could turn
  // into ints, the largest and the smallest float, and infinities, which JSON has no number for.
  const float floats[] = {0.1f, -0.0f, 1.0f, 90.0f, 0.07f, -3.25e-7f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  const std::string strings[] = {"", "plain", "Ünïcødé 日本語 🛒", "quote \" backslash \\ tab \t line \n",
                                 std::string("control \x01 and \x7f"), LargeProfile()};
  for (size_t i = 0; i < std::size(ints); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(strings); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

  SaveAndReload();

  // The default, 7, is in neither list of numbers, so a lost key cannot pass for a stored one.
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    const float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 7);
    // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
  // Compared inside EXPECT_TRUE, so a failure prints the index and not two texts of 50 KB.
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_TRUE(PlayerPrefs::GetString("s" + std::to_string(i), "default") == strings[i]) << "string " << i;
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  // A whole float stays a float, an int stays an int.
  EXPECT_EQ(PlayerPrefs::GetInt("f2", -5), -5);
  // i1 holds the int 1 and f2 above holds 1.0f. Each reads as the default, -5, through the other
  // type's getter, so the type has survived the file.
  EXPECT_EQ(PlayerPrefs::GetFloat("i1", -5), -5);
  EXPECT_EQ(PlayerPrefs::LastProblem(), "");
  EXPECT_EQ(Entries(), std::set<std::string>{"settings.json"});
}

TEST_F(PlayerPrefsTest, MissingKeyOrKeyOfAnotherTypeReadsAsTheDefault) {
  PlayerPrefs::SetInt("Map01", 1);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("data_user_key", "{}");
  EXPECT_EQ(PlayerPrefs::GetInt("Map02"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  // Numbers are not converted: the stored int 1 reads as the default 2.5, not as 1.0.
  EXPECT_EQ(PlayerPrefs::GetFloat("Map01", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Map01", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("data_user_key", 3), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("Map01"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Map02"));

  // A key takes the type of its latest value.
  PlayerPrefs::SetString("Map01", "one");
  // The new string has replaced the int 1, so the int getter falls back to 9. A key has one value
  // at a time, not one for each type.
  EXPECT_EQ(PlayerPrefs::GetInt("Map01", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("Map01"), "one");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnlyOnSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  SaveAndReload();

  PlayerPrefs::DeleteKey("a");
  // Deleting a key that is not there is allowed and changes nothing.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::Unload();  // not saved: the deletion is forgotten
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

  PlayerPrefs::DeleteKey("a");
  SaveAndReload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  // The empty store has to be saved too, or the reload would bring "b" and "c" back from the file.
  SaveAndReload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
  // Each text must be refused as a whole, even where part of it could be read. 4294967296 is 2^32,
  // which would become 0 if it were cut to 32 bits, and 1e300 is far beyond the largest float,
  // about 3.4e38.
  const std::string cases[] = {
      "",
      "{\"int\":{\"Map01\":1}",                        // cut off
      "[1,2,3]",                                       // not an object
      "{\"int\":{\"Map01\":\"1\"}}",                   // wrong type in a section
      "{\"int\":{\"Map01\":1.5}}",                     // a fraction is no int
      "{\"int\":{\"big\":4294967296}}",                // beyond an int
      "{\"float\":{\"huge\":1e300}}",                  // beyond a float
      "{\"int\":{\"k\":1},\"string\":{\"k\":\"x\"}}",  // one key in two sections
      "{\"ints\":{}}",                                 // unknown section
      "{\"string\":[\"x\"]}",                          // section not an object
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    // With the last round's copy gone, this round's file gets the plain .bad name again and not a
    // numbered one.
    fs::remove(dir / "settings.json.bad");
    PutSettings(text);
    PlayerPrefs::Unload();

    // This is the first access since Unload, so it is what reads the file and moves it aside. The
    // checks below depend on it.
    EXPECT_FALSE(PlayerPrefs::HasKey("Map01"));
    EXPECT_NE(PlayerPrefs::LastProblem().find("settings.json.bad"), std::string::npos)
        << PlayerPrefs::LastProblem();
    EXPECT_EQ(TextFile::Read(dir / "settings.json.bad"), text);
    // The bad file was moved, not copied, so the next save finds the name free.
    EXPECT_FALSE(fs::exists(SettingsFile()));
  }
}

TEST_F(PlayerPrefsTest, SavingAfterACorruptFileKeepsTheBadCopies) {
  PutSettings("not json");
  // Setting a value loads the store first, so the bad file is already out of the way when Save
  // writes the new one.
  PlayerPrefs::SetInt("Map01", 1);
  SaveAndReload();
  EXPECT_EQ(PlayerPrefs::GetInt("Map01"), 1);
  // The file just read was good, so the earlier complaint is gone.
  EXPECT_EQ(PlayerPrefs::LastProblem(), "");

  PutSettings("{broken again");
  PlayerPrefs::Unload();
  EXPECT_FALSE(PlayerPrefs::HasKey("Map01"));
  EXPECT_EQ(TextFile::Read(dir / "settings.json.bad"), "not json");
  // The plain .bad name is still taken by the first copy, so the second gets a number and neither
  // is lost.
  EXPECT_EQ(TextFile::Read(dir / "settings.json.1.bad"), "{broken again");
}

TEST_F(PlayerPrefsTest, WhatIsNoSettingsFileIsMovedAsideAtOnceAndSaid) {
  // Each stands where the settings file belongs; none may stop the start.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a folder", [](const fs::path& f) {
         fs::create_directory(f);
         std::ofstream(f / "inside") << "kept";
       }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a huge file", [](const fs::path& f) {
         std::ofstream(f) << "{}";
         fs::resize_file(f, TextFile::maxReadBytes + 1);
       }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    PlayerPrefs::Unload();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    make(SettingsFile());

    testing::internal::CaptureStderr();
    EXPECT_TRUE(FinishesWithoutWaitingOn(SettingsFile(), [] { PlayerPrefs::SetInt("Map01", 1); }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("shopfloor: settings: ")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(PlayerPrefs::LastProblem().find("settings.json.bad"), std::string::npos) << PlayerPrefs::LastProblem();
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "settings.json.bad")));
    if (std::string_view(what) == "a device") {
      EXPECT_TRUE(fs::is_symlink(dir / "settings.json.bad"));  // never followed
    }

    SaveAndReload();
    EXPECT_EQ(PlayerPrefs::GetInt("Map01"), 1);
  }
}

TEST_F(PlayerPrefsTest, ReadsWhatOtherWritersMayProduce) {
  // A byte-order mark, whitespace, a whole float, missing sections.
  PutSettings("\xEF\xBB\xBF{ \"float\" : { \"timeShowInter\" : 90 },\n \"int\": {} }\n");
  // 90 is written without a fraction, but the section it stands in decides its type, so it reads
  // as a float and, below, not as an int.
  EXPECT_EQ(PlayerPrefs::GetFloat("timeShowInter"), 90.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("timeShowInter", -1), -1);
  EXPECT_EQ(PlayerPrefs::LastProblem(), "");
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsTheOldFileAndTheValuesInMemory) {
  PlayerPrefs::SetString("data_user_key", "{\"money\":10}");
  SaveAndReload();
  const auto before = TextFile::Read(SettingsFile());

  PlayerPrefs::SetString("data_user_key", "{\"money\":99}");
  // Rename is the step that puts the new text in the old file's place, so failing there tests the
  // last moment at which the old file can still be kept.
  TextFile::FailWritesAt(TextFile::WriteStep::Rename);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_NE(PlayerPrefs::LastProblem(), "");
  EXPECT_EQ(TextFile::Read(SettingsFile()), before);
  EXPECT_EQ(Entries(), std::set<std::string>{"settings.json"});

  // The fault stays set until it is cleared, so without this the next save would fail as well.
  TextFile::FailWritesAt(std::nullopt);
  SaveAndReload();
  // The value was not set again: it comes from memory, which the failed save left alone.
  EXPECT_EQ(PlayerPrefs::GetString("data_user_key"), "{\"money\":99}");
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndSavingStillWorks) {
  // In order: a byte UTF-8 never uses, an overlong NUL, a lone surrogate, a code point above
  // U+10FFFF, and a three-byte character without its last byte.
  const std::string bad[] = {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "cut \xE2\x82"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(testing::PrintToString(text));
    PlayerPrefs::SetString("value", text);
    EXPECT_FALSE(PlayerPrefs::HasKey("value"));
    // The same text is refused as a key, since keys go into the file too.
    PlayerPrefs::SetInt(text, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(text));
    EXPECT_NE(PlayerPrefs::LastProblem(), "");
  }
  // Complete characters of three and four bytes pass. The first is the one cut short above, now
  // whole.
  PlayerPrefs::SetString("euro", "\xE2\x82\xAC \xF0\x9D\x84\x9E");
  SaveAndReload();
  EXPECT_EQ(PlayerPrefs::GetString("euro"), "\xE2\x82\xAC \xF0\x9D\x84\x9E");
}

TEST_F(PlayerPrefsTest, StoreKeepsItsDirectoryUntilUnloaded) {
  PlayerPrefs::SetInt("Map01", 1);
  ASSERT_TRUE(PlayerPrefs::Save());

  const fs::path other = dir / "other";
  DataDir::Set(other);
  PlayerPrefs::SetInt("Map02", 1);
  ASSERT_TRUE(PlayerPrefs::Save());  // still the file it was read from
  EXPECT_FALSE(fs::exists(other / "settings.json"));
  EXPECT_EQ(PlayerPrefs::GetInt("Map01"), 1);

  PlayerPrefs::Unload();
  // The store now belongs to the other directory, which has no settings file yet.
  EXPECT_FALSE(PlayerPrefs::HasKey("Map01"));
  PlayerPrefs::SetInt("Map03", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(other / "settings.json"));

  DataDir::Set(dir);
  PlayerPrefs::Unload();
  // Map02 was set after the directory had changed, yet it is found here, because the loaded store
  // went on saving to its first file.
  EXPECT_EQ(PlayerPrefs::GetInt("Map02"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Map03"));
}

}  // namespace
}  // namespace sf::test
