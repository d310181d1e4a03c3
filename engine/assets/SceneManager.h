#pragma once
// SceneManager: switches the active scene. A scene is the file scenes/NAME.json under
// the asset root. Loading one destroys every object of the current scene (persistent
// objects stay), starts the new scene, builds its objects, wires them, activates them
// and then tells whoever listens. A scene file that is missing or broken is reported and
// the current scene stays as it was.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace sf {

class SceneManager {
public:
  using SceneLoaded = std::function<void(const std::string& sceneName)>;

  // Keeps a scene-loaded callback registered for as long as it lives.
  class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(int id) : id(id) {}
    Subscription(Subscription&& other) noexcept : id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }
    void Reset();

  private:
    int id = 0;
  };

  // ---- loading -------------------------------------------------------------------------
  // Loads the scene at the end of the current frame (after deferred destruction).
  static void LoadScene(std::string name);
  // Loads the scene now (the boot scene, tests). False when it could not be loaded;
  // lastError() then says why and the current scene is kept.
  static bool LoadSceneNow(const std::string& name);
  // Loads a scene file from anywhere (a test fixture, a scene being authored); the
  // scene is named after the file ("FloorTest" for .../FloorTest.json). Templates it
  // names still come from the asset root.
  static bool LoadSceneFileNow(const std::filesystem::path& file);

  // ---- state ---------------------------------------------------------------------------
  static const std::string& activeSceneName();
  static const std::string& lastError();

  // ---- notification --------------------------------------------------------------------
  // Called after each successful load, once the new scene's objects are active.
  [[nodiscard]] static Subscription OnSceneLoaded(SceneLoaded callback);

private:
  static bool SwitchTo(const nlohmann::json& file, const std::string& name, const std::string& source);
};

}  // namespace sf
