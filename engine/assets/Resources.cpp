#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

namespace sf {

namespace {
std::filesystem::path& RootPath() {
  // A function-local static is built on first use, so other static initialisers can call this
  // whatever their order.
  static std::filesystem::path root = SHOPFLOOR_ASSET_DIR;
  return root;
}

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
  return cache;
}

// The resource path without the extension, so "Item/X" and "Item/X.json" are one entry.
std::string_view StripExtension(std::string_view path, std::string_view extension) {
  // The path must be longer than the extension, so a bare ".json" is kept whole. Only one
  // extension is removed: "X.json.json" becomes "X.json".
  if (!extension.empty() && path.size() > extension.size() && path.ends_with(extension))
    path.remove_suffix(extension.size());
  return path;
}

void Report(std::string* error, std::string message) {
  // Logged first, because the next line moves the text away.
  Log::Error("{}", message);
  if (error) *error = std::move(message);
}

// Reads and parses a whole JSON file; nothing (with the reason) when it cannot.
std::optional<nlohmann::json> ReadJsonFile(std::string_view path, std::string* error) {
  auto file = Resources::FileOf(path);
  if (!file) {
    Report(error, fmt::format("{}: not a resource path inside the asset folder", path));
    return std::nullopt;
  }
  std::error_code unread;
  const std::optional<std::string> text = Resources::ReadFile(*file, &unread);
  if (!text) {
    Report(error, Resources::ReadProblem(path, *file, unread));
    return std::nullopt;
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    // Parse again with exceptions on, only to name the place of the fault.
    std::string why = "not valid JSON";
    try {
      [[maybe_unused]] nlohmann::json again = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
      why = e.what();
    }
    Report(error, fmt::format("{}: {}", file->filename().string(), why));
    return std::nullopt;
  }
  return parsed;
}
}  // namespace

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, std::error_code* error) {
  return TextFile::Read(file, error);
}

std::string Resources::ReadProblem(std::string_view path, const std::filesystem::path& file, std::error_code why) {
  std::error_code ec;
  if (why == std::errc::no_such_file_or_directory || std::filesystem::is_directory(file, ec))
    return fmt::format("{}: no such file under {}", path, RootPath().string());
  return fmt::format("{}: {} cannot be read ({})", path, file.string(), why.message());
}

void Resources::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
  // Otherwise "Item/X" would go on returning the template read under the old root.
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

// Checks the text alone and never touches the disk. "Item/X" passes as the parts "Item" and "X";
// "Item//X", "Item/../X" and "Item/" are refused. An embedded NUL is refused because file
// functions would stop at it and open a shorter name.
bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return false;  // a trailing slash names no file
  }
  return true;
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view path, std::string_view extension) {
  if (!IsValidPath(path)) return std::nullopt;
  std::string name(StripExtension(path, extension));
  name += extension;
  // Joining with an absolute path would discard the root, so the check has to come before this.
  return RootPath() / name;
}

TemplateRef Resources::Load(std::string_view path, std::string* error) {
  const std::string key(StripExtension(path, ".json"));
  auto& cache = Cache();
  // A hit leaves error untouched. Failures are not cached, so a missing template is looked for and
  // logged again on the next call.
  if (auto it = cache.find(key); it != cache.end()) return TemplateRef(it->second);
  auto json = ReadJsonFile(path, error);
  if (!json) return {};
  if (!json->is_object()) {
    Report(error, fmt::format("{}.json: a template is one object, not {}", key, json->type_name()));
    return {};
  }
  auto loaded = std::make_shared<const Template>(key, std::move(*json));
  cache.emplace(key, loaded);
  return TemplateRef(std::move(loaded));
}

// Returns whatever JSON value the file holds, while Load insists on an object, so the caller must
// check its shape.
std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::string* error) {
  return ReadJsonFile(path, error);
}

std::vector<std::string> Resources::ListFiles(std::string_view folder, std::string_view extension, bool recursive) {
  std::vector<std::string> out;
  if (folder.ends_with('/')) folder.remove_suffix(1);
  // An empty folder name is refused too, so the root itself cannot be listed.
  if (!IsValidPath(folder)) return out;
  std::error_code ec;
  const std::filesystem::path dir = RootPath() / std::string(folder);
  auto matches = [&](const std::string& name) {
    return extension.empty() || (name.size() > extension.size() && name.ends_with(extension));
  };
  std::vector<std::string> names;  // relative to folder, '/' between folders
  if (recursive) {
    using Options = std::filesystem::directory_options;
    // The error_code forms do not throw: a missing folder gives no entries, and an error midway
    // ends the walk with the names found so far.
    for (std::filesystem::recursive_directory_iterator it(dir, Options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || !matches(it->path().filename().string())) continue;
      // Gives forward slashes on every platform, as resource paths need.
      names.push_back(it->path().lexically_relative(dir).generic_string());
    }
  } else {
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      if (matches(name)) names.push_back(name);
    }
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = std::string(folder) + "/" + std::string(StripExtension(name, extension));
    // A file name can itself break the path rules, for example with a backslash where the system
    // allows one; it is left out because loading would refuse it.
    if (IsValidPath(path)) out.push_back(std::move(path));
  }
  return out;
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace sf
