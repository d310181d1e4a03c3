/*
 * Writes a map's events as CSV rows through a single C file handle, which doubles as the open
 * flag. Open ends the previous file before starting the next, Row appends one line, and the
 * destructor closes whatever is left.
 */
#include "game/autoplay/AutoplayTimeline.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace sf {

AutoplayTimeline::~AutoplayTimeline() { Close(); }

std::string AutoplayTimeline::FileName(std::string_view mapName) {
  std::string name;
  for (char c : mapName) {
    // Different names can end up as one file: "Map 1" and "Map_1" both give Map_1_timeline.csv.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_';
    name += plain ? c : '_';
  }
  if (name.empty()) name = "map";
  return name + "_timeline.csv";
}

std::string AutoplayTimeline::Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

bool AutoplayTimeline::Open(const std::filesystem::path& dataDir, std::string_view mapName, double money) {
  Close();
  lastError.clear();
  const std::filesystem::path folder = dataDir / "autoplay";
  std::error_code ec;
  // A folder that can't be made is not reported here; the fopen below then fails and sets
  // lastError.
  std::filesystem::create_directories(folder, ec);
  filePath = folder / FileName(mapName);
  file = std::fopen(filePath.c_str(), "wb");
  if (!file) {
    lastError = "cannot write " + filePath.string() + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("game_seconds,money,event,detail\n", file);
  Row(0.0, money, "start", mapName);
  return true;
}

void AutoplayTimeline::Close() {
  if (file) std::fclose(file);
  file = nullptr;
}

void AutoplayTimeline::Row(double seconds, double money, std::string_view event, std::string_view detail) {
  if (!file) return;
  // Only detail goes through Field, so event must hold no comma, quote or line break. A time of
  // -0.5 is written as 0.0.
  const std::string line =
      fmt::format("{:.1f},{},{},{}\n", std::max(0.0, seconds), std::llround(money), event, Field(detail));
  std::fputs(line.c_str(), file);
  std::fflush(file);
}

}  // namespace sf
