#pragma once
// A fresh, empty data directory per test; the settings store and the write hook are
// reset before and after, so no test sees another's files or values.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"

namespace sf::test {

class TempDataDirTest : public ::testing::Test {
protected:
  std::filesystem::path dir;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    DataDir::Set(dir);
    PlayerPrefs::Unload();
    TextFile::FailWritesAt(std::nullopt);
  }
  void TearDown() override {
    TextFile::FailWritesAt(std::nullopt);
    PlayerPrefs::Unload();
    DataDir::UseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The names of the entries in the data directory.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
};

}  // namespace sf::test
