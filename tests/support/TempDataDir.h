#pragma once
// The one base of the test fixtures: a fresh, empty data directory per test, and every
// piece of class-wide state (ClassWideState.h) reset before and after, so no test sees
// another's files, values or seed. EngineTest (EngineFixture.h) adds the engine.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <string>

#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "tests/support/ClassWideState.h"

namespace sf::test {

class TempDataDirTest : public ::testing::Test {
protected:
  std::filesystem::path dir;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    DataDir::Set(dir);
    ResetClassWideState();
  }
  void TearDown() override {
    ResetClassWideState();
    DataDir::UseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs `use` on a thread of its own. When it has not finished after two seconds it is
  // taken to wait on the FIFO at `fifo`: a writer opens and closes the FIFO to set it
  // free, and the answer is false.
  static bool FinishesWithoutWaitingOn(const std::filesystem::path& fifo, const std::function<void()>& use) {
    std::future<void> done = std::async(std::launch::async, use);
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    return false;
  }

  // The names of the entries in the data directory.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
};

}  // namespace sf::test
