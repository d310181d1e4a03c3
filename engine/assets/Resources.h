#pragma once
// Resources: the game's data files under one asset root (SHOPFLOOR_ASSET_DIR unless
// SetRoot or --assets says otherwise). Everything is named by a resource path relative
// to the root, with '/' between folders and without the ".json" extension:
// "Item/03KHOAI_TAY", "ScripableObjects/MapData/Map01", "scenes/Loading".
//
// A resource path never leaves the root: absolute paths, ".." and "." segments, empty
// segments and backslashes are refused, whoever wrote the path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"

namespace sf {

class Resources {
public:
  // ---- root ----------------------------------------------------------------------------
  // Points every later load at another asset folder; forgets the cached templates.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // ---- paths ---------------------------------------------------------------------------
  // True when the path stays inside the root (see the header comment).
  static bool IsValidPath(std::string_view path);
  // The file a resource path names (the extension appended unless already there), or
  // nothing for a refused path.
  static std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension = ".json");

  // ---- loading -------------------------------------------------------------------------
  // The template at path, read once and cached; empty when missing or not valid JSON
  // (the reason goes to error, when given, and to the log).
  static TemplateRef Load(std::string_view path, std::string* error = nullptr);
  // A JSON data file (design tables), read fresh each call.
  static std::optional<nlohmann::json> LoadJson(std::string_view path, std::string* error = nullptr);
  // Resource paths of the files with this extension directly in folder, in name order
  // (empty for a missing or refused folder). Each can be passed to Load or LoadJson.
  // Recursive: the files of every subfolder too, in order of their resource paths.
  static std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension = ".json",
                                            bool recursive = false);
  static void ClearCache();

  // ---- files under the root
  // A whole asset file, read as the player's files are (TextFile::Read): only a regular
  // file of a bounded size, and never waiting on a FIFO or a device in its place.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::error_code* error = nullptr);
  // What to say when the file of the resource path could not be read for `why`.
  static std::string ReadProblem(std::string_view path, const std::filesystem::path& file, std::error_code why);
};

}  // namespace sf
