#include "fuzz/Harnesses.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "fuzz/Sandbox.h"
#include "game/floor/GamePlayController.h"
#include "game/core/GameData.h"
#include "game/ui/TutorialController.h"

namespace sf::fuzz {
namespace fs = std::filesystem;

namespace {

// A broken promise of a reader: says which and stops, so the input is kept as a finding.
[[noreturn]] void Broken(const char* promise, const std::string& detail = {}) {
  std::fprintf(stderr, "shopfloor fuzz: %s%s%s\n", promise, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

bool HasFileEndingIn(const fs::path& dir, std::string_view suffix) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().ends_with(suffix)) return true;
  return false;
}

void RemoveFilesEndingIn(const fs::path& dir, std::string_view suffix) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().ends_with(suffix)) fs::remove(entry.path(), ec);
}

// The design tables, read once per process from the game's assets.
void LoadDesignTablesOnce() {
  static const bool isLoaded = [] {
    AssetRoot();
    GameData::staticData.LoadDataStatic();
    return true;
  }();
  (void)isLoaded;
}

// The input as an asset file, read afresh, with an empty data directory beside it.
void PutAsset(std::string_view relative, const uint8_t* data, size_t size) {
  DataDirectory();
  WriteAsset(relative, data, size);
  Resources::ClearCache();
  PlayerPrefs::Unload();
  ClearDataDirectory();
}

// One frame at the game's own frame time: wakes, starts and updates what was loaded.
void OneFrame(Engine& engine) {
  engine.frameSeconds = 1.0 / 60.0;
  engine.Frame(engine.frameSeconds);
}

// Opens the one-loop map on the map save in the data directory, runs it until it is
// restored and half a second more, and quits; true when the game got as far as saving.
bool RestoreMapAndQuit() {
  Engine engine;
  bool isRestored = false;
  if (SceneManager::LoadSceneNow("OneLoop")) {
    for (int i = 0; i < 60 && !isRestored; ++i) {
      OneFrame(engine);
      isRestored = GamePlayController::Live() && GamePlayController::Live()->allowSaveGame;
    }
    for (int i = 0; i < 30; ++i) OneFrame(engine);
    engine.DeliverQuit();
  }
  GameData::userData = UserData();
  return isRestored;
}

}  // namespace

int Profile(const uint8_t* data, size_t size) {
  DataDirectory();
  LoadDesignTablesOnce();
  const std::string text(reinterpret_cast<const char*>(data), size);
  PlayerPrefs::Unload();
  ClearDataDirectory();
  PlayerPrefs::SetString(GameData::DATA_USER_KEY, text);
  if (PlayerPrefs::GetString(GameData::DATA_USER_KEY) != text) return 0;  // no store can hold it

  Engine engine;
  auto* gameData = GameObject::Create("GameData")->AddComponent<GameData>();
  gameData->LoadDataUser();
  // What the game writes back must read again as the same profile, never be kept aside.
  // (Every start clears the first-open analytics flag: it cannot survive a reading.)
  GameData::userData.isFisrtOpenAppEventFireBaseDone = false;
  const std::string written = GameData::UserDataToJson(GameData::userData);
  PlayerPrefs::SetString(GameData::DATA_USER_KEY, written);
  ClearDataDirectory();
  gameData->LoadDataUser();
  if (HasFileEndingIn(DataDirectory(), ".bad")) Broken("a profile the game wrote was refused on reading", written);
  const std::string again = GameData::UserDataToJson(GameData::userData);
  if (again != written) Broken("a profile read back differently from how it was written", written + "\n" + again);
  GameData::userData = UserData();
  return 0;
}

int Settings(const uint8_t* data, size_t size) {
  const fs::path file = DataDirectory() / std::string(PlayerPrefs::fileName);
  PlayerPrefs::Unload();
  ClearDataDirectory();
  {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) Broken("cannot write the settings file", file.string());
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  (void)PlayerPrefs::HasKey("data_user_key");  // reads the file
  (void)PlayerPrefs::GetString("data_user_key");
  (void)PlayerPrefs::GetInt("QUANLITY_LEVEL");
  (void)PlayerPrefs::GetFloat("TUT_MONEY");
  // The tutorial's pickups, read as a start reads them: whatever the text, only
  // positions of the list, each once.
  for (int at : TutorialController::ParseMoneys(PlayerPrefs::GetString(TutorialController::KEY_MONEY), 5))
    if (at < 0 || at >= 5) Broken("a stored pickup outside the list was kept", std::to_string(at));
  const bool isKeptAside = HasFileEndingIn(DataDirectory(), ".bad");
  // Whatever was read is saved and must read back without a problem.
  PlayerPrefs::SetInt("fuzz", 1);
  if (!PlayerPrefs::Save()) {
    if (!isKeptAside) Broken("a settings file that was read could not be saved", PlayerPrefs::LastProblem());
    return 0;
  }
  PlayerPrefs::Unload();
  RemoveFilesEndingIn(DataDirectory(), ".bad");
  if (PlayerPrefs::GetInt("fuzz") != 1 || HasFileEndingIn(DataDirectory(), ".bad"))
    Broken("a settings file the game saved did not read back", PlayerPrefs::LastProblem());
  PlayerPrefs::Unload();
  return 0;
}

int Scene(const uint8_t* data, size_t size) {
  PutAsset("scenes/FuzzScene.json", data, size);
  Engine engine;
  if (SceneManager::LoadSceneNow("FuzzScene")) OneFrame(engine);
  GameData::userData = UserData();
  return 0;
}

int MapSave(const uint8_t* data, size_t size) {
  AssetRoot();
  const fs::path file = DataDirectory() / "OneLoop.corlan";
  PlayerPrefs::Unload();
  ClearDataDirectory();
  {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) Broken("cannot write the map save", file.string());
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  if (!RestoreMapAndQuit()) return 0;
  const std::optional<std::string> written = TextFile::Read(file);
  if (!written) Broken("a restored map was not saved on quitting");
  RemoveFilesEndingIn(DataDirectory(), ".bad");
  PlayerPrefs::Unload();
  RestoreMapAndQuit();
  if (HasFileEndingIn(DataDirectory(), ".bad")) Broken("a map save the game wrote was refused on reading", *written);
  return 0;
}

int TemplateFile(const uint8_t* data, size_t size) {
  PutAsset("templates/FuzzTemplate.json", data, size);
  Engine engine;
  const TemplateRef loaded = Resources::Load("templates/FuzzTemplate");
  if (loaded && Instantiate(loaded)) OneFrame(engine);
  GameData::userData = UserData();
  return 0;
}

}  // namespace sf::fuzz
