#include "engine/storage/TextFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public TempDataDirTest {
protected:
  // Writes with a plain stream and not through TextFile, so a fault set by FailWritesAt does not
  // touch it.
  void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
};

TEST_F(TextFileTest, ReadGivesTheBytesExactly) {
  // A byte-order mark, a CRLF, a NUL and a long tail would each show up if the text were
  // translated, trimmed or read only in part. The NUL is added by count because a literal would
  // end at it.
  const std::string text = std::string("\xEF\xBB\xBF{\"name\":\"Caf\xC3\xA9\"}\r\n") +
                           std::string(1, '\0') + std::string(200000, 'x');
  Put(dir / "a.txt", text);
  // Starts as an error, so the check below proves that a successful read clears it.
  std::error_code ec = std::make_error_code(std::errc::io_error);
  EXPECT_EQ(TextFile::Read(dir / "a.txt", &ec), text);
  EXPECT_FALSE(ec);
}

TEST_F(TextFileTest, ReadOfAnAbsentFileIsNoneAndSaysSo) {
  std::error_code ec;
  EXPECT_EQ(TextFile::Read(dir / "missing.txt", &ec), std::nullopt);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST_F(TextFileTest, ReadOfSomethingUnreadableIsNoneWithAnotherReason) {
  fs::create_directory(dir / "folder");
  std::error_code ec;
  EXPECT_EQ(TextFile::Read(dir / "folder", &ec), std::nullopt);
  EXPECT_TRUE(ec);
  // A caller can thus tell a file that was never written from one that is there but cannot be
  // read.
  EXPECT_NE(ec, std::errc::no_such_file_or_directory);
}

TEST_F(TextFileTest, OnlyARegularFileWithinTheLimitIsReadAndNothingWaits) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "device");
  fs::create_directory(dir / "folder");
  for (const char* name : {"huge", "largest"}) Put(dir / name, "");
  // One byte above the limit is refused and the limit itself is accepted, which pins the
  // comparison on both sides.
  fs::resize_file(dir / "huge", TextFile::maxReadBytes + 1);  // sparse, so cheap
  fs::resize_file(dir / "largest", TextFile::maxReadBytes);
  const std::pair<const char*, std::error_code> cases[] = {
      {"fifo", TextFileError::NotARegularFile},
      {"device", TextFileError::NotARegularFile},
      {"folder", TextFileError::NotARegularFile},
      {"huge", TextFileError::TooLarge},
  };
  for (const auto& [name, why] : cases) {
    SCOPED_TRACE(name);
    // Starts with a value, so an empty result can only come from Read itself.
    std::optional<std::string> text = "not read";
    std::error_code ec;
    EXPECT_TRUE(FinishesWithoutWaitingOn(dir / "fifo", [&] { text = TextFile::Read(dir / name, &ec); }));
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(ec, why) << ec.message();
  }
  // The largest allowed file has to come back whole, not just be let through.
  EXPECT_EQ(TextFile::Read(dir / "largest")->size(), TextFile::maxReadBytes);
}

TEST_F(TextFileTest, WriteNewCreatesButNeverReplaces) {
  std::error_code ec;
  EXPECT_TRUE(TextFile::WriteNew(dir / "kept.bad", "first", &ec));
  EXPECT_FALSE(TextFile::WriteNew(dir / "kept.bad", "second", &ec));
  // The reason tells a name already taken from a write that went wrong.
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(TextFile::Read(dir / "kept.bad"), "first");
  EXPECT_EQ(Entries(), std::set<std::string>{"kept.bad"});
}

TEST_F(TextFileTest, WriteCreatesThenReplacesAndLeavesNothingElse) {
  EXPECT_TRUE(TextFile::Write(dir / "Map01.corlan", "first"));
  EXPECT_TRUE(TextFile::Write(dir / "Map01.corlan", "second, longer than the first"));
  EXPECT_TRUE(TextFile::Write(dir / "empty.txt", ""));
  EXPECT_EQ(TextFile::Read(dir / "Map01.corlan"), "second, longer than the first");
  // An empty file is an empty string, not an absent one.
  EXPECT_EQ(TextFile::Read(dir / "empty.txt"), "");
  EXPECT_EQ(Entries(), (std::set<std::string>{"Map01.corlan", "empty.txt"}));
}

TEST_F(TextFileTest, InterruptedWriteLeavesTheOldFileIntact) {
  using Step = TextFile::WriteStep;
  const std::string old = "{\"money\":1200}";
  // Goes through every stage named here in the order a write meets them, so the temporary may be
  // absent, unfinished or complete when the fault strikes.
  for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    // From the second round on, the last round's fault is still set here; Put is not affected by
    // it.
    Put(dir / "save.json", old);
    TextFile::FailWritesAt(step);
    std::error_code ec;
    // Much longer than the old text, so writing straight into the old file would be noticed below.
    EXPECT_FALSE(TextFile::Write(dir / "save.json", std::string(5000, 'n'), &ec));
    EXPECT_TRUE(ec);
    EXPECT_EQ(TextFile::Read(dir / "save.json"), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"save.json"}) << "temporary file left behind";
  }
  TextFile::FailWritesAt(std::nullopt);
  EXPECT_TRUE(TextFile::Write(dir / "save.json", "new"));
  EXPECT_EQ(TextFile::Read(dir / "save.json"), "new");
}

TEST_F(TextFileTest, InterruptedFirstWriteLeavesNoFile) {
  TextFile::FailWritesAt(TextFile::WriteStep::Rename);
  EXPECT_FALSE(TextFile::Write(dir / "Map02.corlan", "{}"));
  // With no earlier file to fall back on, neither the target nor a temporary may be left, or a
  // later read would find a save that never finished.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(TextFileTest, QueuedWritesLandInOrderBeforeAnyReadOrWriteAndOneAfterAFailedWriteIsSkipped) {
  std::vector<std::string> answers;  // written on the writing thread, read after a wait
  const auto answer = [&answers](const char* name) {
    return [&answers, name](bool isWritten, std::error_code) {
      answers.push_back(std::string(name) + (isWritten ? " written" : " not written"));
    };
  };
  for (const char* text : {"one", "two", "three"}) TextFile::WriteLater(dir / "map.txt", text);
  EXPECT_EQ(TextFile::Read(dir / "map.txt"), "three");  // the read waits for them
  TextFile::WriteLater(dir / "map.txt", "four");
  EXPECT_TRUE(TextFile::Write(dir / "map.txt", "five"));  // lands after the queued one
  EXPECT_EQ(TextFile::Read(dir / "map.txt"), "five");

  // A write that waits for a failed one is skipped; one that does not wait still runs.
  TextFile::FailWritesAt(TextFile::WriteStep::Rename);
  const uint64_t map = TextFile::WriteLater(dir / "map.txt", "six", answer("map"));
  TextFile::WaitForWrites();
  TextFile::FailWritesAt(std::nullopt);
  TextFile::WriteLater(dir / "profile.txt", "new", answer("profile"), map);
  TextFile::WriteLater(dir / "other.txt", "x", answer("other"));
  TextFile::WaitForWrites();
  EXPECT_EQ(answers, (std::vector<std::string>{"map not written", "profile not written", "other written"}));
  EXPECT_EQ(TextFile::Read(dir / "map.txt"), "five");
  EXPECT_FALSE(fs::exists(dir / "profile.txt"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"map.txt", "other.txt"}));
}

TEST_F(TextFileTest, WriteThatCannotHappenReportsFailure) {
  fs::create_directory(dir / "taken");
  Put(dir / "taken" / "inside.txt", "kept");
  // The first target's parent is absent and is not created. The second is a folder with a file in
  // it, which a write must not replace.
  for (const fs::path& file : {dir / "no-such-dir" / "a.txt", dir / "taken"}) {
    SCOPED_TRACE(file.string());
    std::error_code ec;
    EXPECT_FALSE(TextFile::Write(file, "x", &ec));
    EXPECT_TRUE(ec);
  }
  EXPECT_EQ(TextFile::Read(dir / "taken" / "inside.txt"), "kept");
  EXPECT_EQ(Entries(), std::set<std::string>{"taken"});
}

TEST_F(TextFileTest, KeepAsideNeverOverwritesAnEarlierKeptFile) {
  const fs::path file = dir / "settings.json";
  for (const char* text : {"one", "two", "three"}) {
    Put(file, text);
    EXPECT_TRUE(TextFile::KeepAside(file).has_value());
  }
  // The first kept file has no number and the later ones count from 1, so three rounds give .bad,
  // .1.bad and .2.bad, with the oldest under the plain name.
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings.json.bad", "settings.json.1.bad",
                                              "settings.json.2.bad"}));
  EXPECT_EQ(TextFile::Read(dir / "settings.json.bad"), "one");
  EXPECT_EQ(TextFile::Read(dir / "settings.json.1.bad"), "two");
  EXPECT_EQ(TextFile::Read(dir / "settings.json.2.bad"), "three");
}

TEST_F(TextFileTest, KeepAsideAnswersWithTheNewNameOrNone) {
  Put(dir / "Map01.corlan", "garbage");
  EXPECT_EQ(TextFile::KeepAside(dir / "Map01.corlan"), dir / "Map01.corlan.bad");
  std::error_code ec;
  // The first call moved the file away, so the second finds nothing to keep and must not report
  // the earlier copy as its own.
  EXPECT_EQ(TextFile::KeepAside(dir / "Map01.corlan", &ec), std::nullopt);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(Entries(), std::set<std::string>{"Map01.corlan.bad"});
}

}  // namespace
}  // namespace sf::test
