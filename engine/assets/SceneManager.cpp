#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "engine/assets/ObjectLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
struct Listener {
  int id;
  SceneManager::SceneLoaded callback;
};

std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}

std::string& LastError() {
  static std::string error;
  return error;
}

int nextListenerId = 1;

bool RefuseScene(std::string message) {
  Log::Error("{}", message);
  LastError() = std::move(message);
  return false;
}

void Notify(const std::string& name) {
  std::vector<int> ids;
  for (const Listener& l : Listeners()) ids.push_back(l.id);
  for (int id : ids) {
    // A callback may drop itself or others; only those still registered are called.
    auto& list = Listeners();
    auto it = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
    if (it == list.end()) continue;
    SceneManager::SceneLoaded callback = it->callback;
    callback(name);
  }
}
}  // namespace

SceneManager::Subscription& SceneManager::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    id = std::exchange(other.id, 0);
  }
  return *this;
}

void SceneManager::Subscription::Reset() {
  if (id == 0) return;
  std::erase_if(Listeners(), [this](const Listener& l) { return l.id == id; });
  id = 0;
}

void SceneManager::LoadScene(std::string name) {
  Engine::Current().AtEndOfFrame([name = std::move(name)] { LoadSceneNow(name); });
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  const std::string path = "scenes/" + name;
  if (name.empty() || !Resources::IsValidPath(path)) return RefuseScene(fmt::format("No scene named \"{}\"", name));
  std::string why;
  auto file = Resources::LoadJson(path, &why);
  if (!file) return RefuseScene(fmt::format("Scene \"{}\" not loaded: {}", name, why));
  return SwitchTo(*file, name, path + ".json");
}

bool SceneManager::LoadSceneFileNow(const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  std::error_code why;
  const std::optional<std::string> text = Resources::ReadFile(file, &why);
  if (!text) return RefuseScene(fmt::format("Scene file {} cannot be read: {}", file.string(), why.message()));
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return RefuseScene(fmt::format("Scene file {} is not valid JSON", file.string()));
  return SwitchTo(json, name, file.string());
}

bool SceneManager::SwitchTo(const nlohmann::json& file, const std::string& name, const std::string& source) {
  // The new objects are built, inactive, under a holder of their own, so a broken file
  // can be thrown away without touching the scene that is running.
  Engine& engine = Engine::Current();
  GameObject* holder = engine.CreateObject("[loading " + name + "]", nullptr, false);
  ObjectLoader loader;
  if (!loader.BuildScene(file, source, holder)) {
    engine.Destroy(holder);
    return RefuseScene(fmt::format("Scene \"{}\" not loaded: {}", name, loader.error()));
  }

  // Keep the holder through the old scene's end, then set the new roots free in the
  // new scene.
  engine.MoveToScene(holder, kPersistentScene);
  engine.DestroySceneNow(engine.activeScene());
  const SceneId scene = engine.BeginScene(name);
  // Last first: each root is then the holder's last child, so setting a scene of any
  // size free costs the same per object.
  const std::vector<GameObject*>& roots = loader.roots();
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    (*root)->transform()->SetParent(static_cast<Transform*>(nullptr), false);
    engine.MoveToScene(*root, scene);
  }
  engine.Destroy(holder);

  LastError().clear();
  loader.Activate();
  Log::Info("Scene \"{}\" loaded", name);
  Notify(name);
  return true;
}

const std::string& SceneManager::activeSceneName() { return Engine::Current().activeSceneName(); }

const std::string& SceneManager::lastError() { return LastError(); }

SceneManager::Subscription SceneManager::OnSceneLoaded(SceneLoaded callback) {
  const int id = nextListenerId++;
  Listeners().push_back({id, std::move(callback)});
  return Subscription(id);
}

}  // namespace sf
