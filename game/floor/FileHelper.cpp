#include "game/floor/FileHelper.h"

#include <system_error>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/TextFile.h"

namespace sf {

std::filesystem::path FileHelper::GetPath(std::string_view fileName) {
  return DataDir::File(fileName).value_or(std::filesystem::path());
}

bool FileHelper::WriteTextToFile(std::string_view fileName, std::string_view newData, std::string* error) {
  const std::filesystem::path path = GetPath(fileName);
  if (path.empty()) {
    if (error) *error = fmt::format("\"{}\" is not a plain file name", fileName);
    return false;
  }
  std::error_code ec;
  if (TextFile::Write(path, newData, &ec)) return true;
  if (error) *error = path.string() + ": " + ec.message();
  return false;
}

std::optional<std::string> FileHelper::LoadTextFromFile(std::string_view fileName, std::error_code* error) {
  Log::Debug("Load Text File From : {}", fileName);
  const std::filesystem::path path = GetPath(fileName);
  std::error_code ec;
  std::optional<std::string> text;
  if (!path.empty()) text = TextFile::Read(path, &ec);
  else ec = std::make_error_code(std::errc::invalid_argument);
  if (error) *error = text ? std::error_code() : ec;
  if (!text) {
    Log::Debug("Error when read text file from {} with exception : {}", path.string(),
               path.empty() ? "not a plain file name" : ec.message());
  }
  return text;
}

std::optional<std::filesystem::path> FileHelper::KeepAside(std::string_view fileName) {
  const std::filesystem::path path = GetPath(fileName);
  if (path.empty()) return std::nullopt;
  return TextFile::KeepAside(path);
}

}  // namespace sf
