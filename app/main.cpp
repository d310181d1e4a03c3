// shopfloor: the program. Reads the command line, sets up the engine, loads the boot
// scene and runs the frame loop until the frame budget is spent or quit is requested.
//
//   shopfloor [--headless] [--scene NAME] [--frames N] [--seed S] [--data-dir DIR]
//             [--log] [--assets DIR] [--screenshot FILE]
//
// It runs in a window unless --headless is given or no display can be opened;
// --screenshot writes the last of --frames frames as a PNG (SDL_VIDEODRIVER=offscreen
// needs no display).
//
// A bad argument or a scene that cannot be loaded ends the program with one line on
// standard error and a non-zero exit code.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/WindowedRuntime.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/haptics/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/storage/DataDir.h"

namespace {

struct Options {
  bool isHeadless = false;
  std::string scene = "Loading";
  long long frames = 0;  // 0: until quit is requested
  std::optional<uint64_t> seed;
  std::string dataDir;
  bool isLog = false;
  std::string assets;
  std::string screenshot;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "shopfloor: %s\n", message.c_str());
  return 1;
}

// Loads the first scene: a scene of the asset folder by name, or a scene file by its
// path (anything ending in .json).
bool LoadFirstScene(const std::string& scene) {
  if (scene.size() > 5 && scene.ends_with(".json")) return sf::SceneManager::LoadSceneFileNow(scene);
  return sf::SceneManager::LoadSceneNow(scene);
}

// Fixed 1/60 s frames, as fast as the machine goes, no window and no sound.
int RunHeadless(const Options& options) {
  sf::Engine engine;
  engine.frameSeconds = 1.0 / 60.0;
  if (!LoadFirstScene(options.scene)) return Fail(sf::SceneManager::lastError());
  if (options.frames > 0) {
    engine.RunFrames(options.frames);
  } else {
    while (!engine.quitRequested()) engine.Frame(engine.frameSeconds);
  }
  engine.DeliverQuit();
  return engine.quitError().empty() ? 0 : Fail(engine.quitError());
}

// Real-time frames in a window, drawn with OpenGL, with sound and rumble, until the
// window closes. A screenshot run stays silent.
int RunWindowedGame(const Options& options) {
  const bool isSound = options.screenshot.empty();
  if (isSound) {
    std::string error;
    if (!sf::Audio::UseDevice(&error)) sf::Log::Warning("No sound: {}", error);
    sf::Haptics::UseDevice();
  }
  int result = 0;
  std::string error;
  {
    sf::Engine engine;
    engine.frameSeconds = 1.0 / 60.0;
    if (LoadFirstScene(options.scene)) {
      sf::WindowedOptions windowed;
      windowed.frames = options.frames;
      windowed.screenshotPath = options.screenshot;
      result = sf::RunWindowed(engine, windowed, error);
      if (result == 0 && !engine.quitError().empty()) {
        result = 1;
        error = engine.quitError();
      }
    } else {
      result = 1;
      error = sf::SceneManager::lastError();
    }
  }  // the scene's sound sources go before the device
  if (isSound) {
    sf::Haptics::Shutdown();
    sf::Audio::Shutdown();
  }
  return result == 0 ? 0 : Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Shopfloor: run a supermarket floor"};
  app.add_flag("--headless", options.isHeadless, "Run without a window (fixed 1/60 s frames)");
  app.add_option("--scene", options.scene, "Scene to start with: a name under scenes/ or a .json file (default Loading)");
  app.add_option("--frames", options.frames, "Frames to run; 0 runs until the game quits");
  app.add_option("--seed", options.seed, "Seed of the game's random generator");
  app.add_option("--data-dir", options.dataDir, "Directory for settings, profile and map saves");
  app.add_flag("--log", options.isLog, "Write diagnostics to standard error");
  app.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG and exit (with --frames N)");
  app.add_option("--assets", options.assets, "Asset folder (scenes, templates, tables)")->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }
  if (options.frames < 0) return Fail("--frames: expected 0 or more frames, not " + std::to_string(options.frames));

  sf::Log::SetEnabled(options.isLog);
  if (options.seed) sf::Random::Seed(*options.seed);
  if (!options.assets.empty()) sf::Resources::SetRoot(options.assets);
  if (!options.dataDir.empty()) sf::DataDir::Set(options.dataDir);

  if (!options.screenshot.empty()) {
    if (options.isHeadless) return Fail("--screenshot needs rendering: drop --headless");
    return RunWindowedGame(options);
  }
  if (options.isHeadless) return RunHeadless(options);
  if (!sf::Window::IsVideoAvailable()) {
    std::fprintf(stderr, "shopfloor: no display found, running headless\n");
    return RunHeadless(options);
  }
  return RunWindowedGame(options);
}
