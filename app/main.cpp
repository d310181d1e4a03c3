// shopfloor: the program. Reads the command line, sets up the engine, loads the boot
// scene and runs the frame loop until the frame budget is spent or quit is requested.
// `shopfloor --help` lists the options (kHelp below).
//
// It runs in a window unless --headless is given or no display can be opened;
// --screenshot writes the last of --frames frames as a PNG (SDL_VIDEODRIVER=offscreen
// needs no display).
//
// Every failure ends the program with one line on standard error: exit code 2 for a
// command line it will not run with, 1 for a start or run that cannot go on.

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/WindowedRuntime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/GameRecording.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Url.h"
#include "engine/platform/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/DataDir.h"
#include "game/autoplay/PlayChecks.h"
#include "game/services/AdNetworkController.h"
#include "game/services/FirebaseRemote.h"
#include "game/services/PingManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/UISetting.h"

namespace {

constexpr long long kMaxFrames = 1'000'000'000'000;  // frames, about 530 years at 60 per second

constexpr const char* kHelp = R"(Usage: shopfloor [options]

Runs Shopfloor, a store-management game: in a window where a display exists, headless
otherwise. The game starts in the Loading scene, which opens the player's map.

Options:
  --headless         run without window or sound: fixed 1/60 s frames, as fast as the
                     machine goes; SIGINT or SIGTERM ends it as a quit does (the game
                     saves, exit 0)
  --scene NAME       start with the scene assets/scenes/NAME.json instead of Loading,
                     or with the scene file NAME when it ends in .json
  --frames N         stop after N frames, 1 to 1000000000000 (0, the default: run until
                     the game quits)
  --seed S           seed of the game's random generator, 0 to 18446744073709551615
  --data-dir DIR     keep the settings, profile and map saves in DIR, created when
                     missing; it must be a directory the game can write into (default:
                     $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor)
  --assets DIR       read scenes, templates, design tables and sounds from DIR
  --screenshot FILE  write the last of the --frames frames as a PNG (needs rendering:
                     not with --headless)
  --window WxH       the window's size in points, each 160 to 8192 (default 1280x720;
                     720x1280 is a phone held upright)
  --autoplay         a bot plays the game through the stick and the screens' buttons,
                     as a person would: it builds, hauls, serves, buys upgrades and
                     takes the portal; it writes a timeline per map to
                     DATA-DIR/autoplay/MAP_timeline.csv and ends the run once the last
                     map is finished (exit 0), or with exit 1 and one line saying why
                     when nothing progressed for five game minutes
  --autoplay-keep-playing
                     with --autoplay: go on playing after the last map is finished,
                     until --frames runs out
  --remote-config URL
                     the configuration server (http:// or https://) the game asks once a
                     run for its ad pacing: GET URL/android.json?environmentId=... (the
                     environment's name in lower case); empty, the default: no request,
                     the values stored in the profile stay
  --remote-env NAME  the configuration server's environment: Android (the default), Ios
                     or Developer
  --remote-values FILE
                     the local file of pacing values (the share in whole percent) read
                     five seconds in (default: remote_values.json in the data directory;
                     no file, nothing read)
  --ping-url URL     the address (http:// or https://) the connectivity check asks while
                     the remote switch isOpenCheckNetwork is on; empty, the default: no
                     checks
  --record FILE      write every input the game receives, frame by frame, with the seed,
                     the build's version and the data directory's start state into FILE
                     (written when the run ends)
  --replay FILE      play the recording FILE back: the same game frame for frame, in a
                     window or --headless, quitting (and saving) at its last frame. The
                     data directory must be empty (it gets the recording's start files)
                     or hold exactly those files; a recording of another build or a
                     damaged one is refused. The seed, scene, frames and the four
                     settings above are the recording's, and the servers', the values
                     file's and the ad network's answers too: a replay asks nobody
  --ads SETTINGS     the game's ad network: comma-separated key=value parts over the
                     settings entry "ad_network" and the defaults: fill (0 to 1, the
                     chance a load finds an ad), fail (0 to 1, the chance a shown ad
                     fails), delay (seconds a load takes), video (seconds of a rewarded
                     video), close (seconds before an interstitial can be closed), skip,
                     retry, revenue and revenue.UNIT (USD), policy (person: the player
                     closes each ad, the default in a window; finish, skip, fail or
                     none: answered without a player, the default headless and with
                     --autoplay), and off (no ad is ever found), e.g. fill=0.9,fail=0.05
  --log              write diagnostics to standard error
  --check-items      check the game as it plays, once a game second: every item out
                     of its pool is in one place, money never negative, pools not
                     growing without end, no character stuck on a walk for a game
                     minute; the first fault ends the run with exit status 1
  -h, --help         show this text and exit

Exit status: 0 when the game ended normally; 1 when it could not start or go on (a
scene or design table it cannot use, no window for a screenshot); 2 for a command line
it will not run with. Every failure is one line on standard error.
)";

struct Options {
  bool isHeadless = false;
  std::string scene = "Loading";
  long long frames = 0;  // 0: until quit is requested
  std::optional<uint64_t> seed;
  std::string dataDir;
  bool isLog = false;
  bool isCheckItems = false;
  std::string assets;
  std::string screenshot;
  int windowWidth = 1280;  // window points
  int windowHeight = 720;
  bool isAutoplay = false;
  bool isAutoplayKeepPlaying = false;
  std::string remoteConfig;  // empty: no configuration server
  std::string remoteEnv = "Android";
  std::string remoteValues;  // empty: the data directory's file
  std::string pingUrl;       // empty: no connectivity checks
  std::string recordFile;    // --record
  std::string replayFile;    // --replay
  std::optional<sf::Recording> recording;  // the start state being recorded, or the replay
  std::string ads;
};

// True for an address the web requests will take.
bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// A start or run that cannot go on.
int Fail(const std::string& message) {
  std::fprintf(stderr, "shopfloor: %s\n", message.c_str());
  return 1;
}

// Loads the first scene: a scene of the asset folder by name, or a scene file by its
// path (anything ending in .json); with --check-items the checks start beside it and
// stay for the whole run.
bool LoadFirstScene(const Options& options) {
  const std::string& scene = options.scene;
  const bool isLoaded = scene.size() > 5 && scene.ends_with(".json") ? sf::SceneManager::LoadSceneFileNow(scene)
                                                                      : sf::SceneManager::LoadSceneNow(scene);
  if (isLoaded && options.isCheckItems) sf::GameObject::Create("PlayChecks")->AddComponent<sf::PlayChecks>();
  return isLoaded;
}

// A command line the program will not run with.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "shopfloor: %s (see --help)\n", message.c_str());
  return 2;
}

// A whole decimal number from 0 to max written with digits only, or none: no sign, no
// spaces, nothing clamped.
std::optional<uint64_t> WholeNumber(const std::string& text, uint64_t max) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Reads the command line into options; the reason when it cannot be run with.
std::optional<std::string> ReadCommandLine(int argc, char** argv, Options& options, bool& isHelp) {
  CLI::App app{"Shopfloor"};
  app.set_help_flag();  // kHelp instead
  bool help = false;
  std::string frames, seed;
  app.add_flag("-h,--help", help);
  app.add_flag("--headless", options.isHeadless);
  CLI::Option* scene = app.add_option("--scene", options.scene);
  CLI::Option* framesOption = app.add_option("--frames", frames);
  CLI::Option* seedOption = app.add_option("--seed", seed);
  CLI::Option* dataDir = app.add_option("--data-dir", options.dataDir);
  app.add_flag("--log", options.isLog);
  app.add_flag("--check-items", options.isCheckItems);
  app.add_flag("--autoplay", options.isAutoplay);
  app.add_flag("--autoplay-keep-playing", options.isAutoplayKeepPlaying);
  CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot);
  app.add_option("--ads", options.ads);
  app.add_option("--assets", options.assets)->check(CLI::ExistingDirectory);
  std::string windowSize;
  CLI::Option* windowOption = app.add_option("--window", windowSize);
  CLI::Option* remoteConfig = app.add_option("--remote-config", options.remoteConfig);
  CLI::Option* remoteEnv = app.add_option("--remote-env", options.remoteEnv);
  CLI::Option* remoteValues = app.add_option("--remote-values", options.remoteValues);
  CLI::Option* pingUrl = app.add_option("--ping-url", options.pingUrl);
  CLI::Option* record = app.add_option("--record", options.recordFile);
  CLI::Option* replay = app.add_option("--replay", options.replayFile);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::string why = e.what();
    std::replace(why.begin(), why.end(), '\n', ' ');
    return why;
  }
  if (help) {
    isHelp = true;
    return std::nullopt;
  }
  if (scene->count() > 0 && options.scene.empty()) return "--scene: expected a scene name, not an empty one";
  if (framesOption->count() > 0) {
    const auto n = WholeNumber(frames, kMaxFrames);
    if (!n) return "--frames: expected a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" + frames + "\"";
    options.frames = static_cast<long long>(*n);
  }
  if (seedOption->count() > 0) {
    options.seed = WholeNumber(seed, std::numeric_limits<uint64_t>::max());
    if (!options.seed)
      return "--seed: expected a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
             ", not \"" + seed + "\"";
  }
  if (dataDir->count() > 0 && options.dataDir.empty()) return "--data-dir: expected a directory, not an empty name";
  if (screenshot->count() > 0 && options.screenshot.empty()) return "--screenshot: expected a file name, not an empty one";
  if (!options.screenshot.empty() && options.isHeadless) return "--screenshot needs rendering: drop --headless";
  if (options.isAutoplayKeepPlaying && !options.isAutoplay) return "--autoplay-keep-playing goes with --autoplay";
  if (!options.remoteConfig.empty() && !IsWebAddress(options.remoteConfig))
    return "--remote-config: expected an http:// or https:// address, not \"" + options.remoteConfig + "\"";
  sf::RemoteEnvironment environment;
  if (!sf::RemoteConfigManager::EnvironmentFromName(options.remoteEnv, environment))
    return "--remote-env: expected Android, Ios or Developer, not \"" + options.remoteEnv + "\"";
  if (remoteValues->count() > 0 && options.remoteValues.empty()) return "--remote-values: expected a file name, not an empty one";
  if (!options.pingUrl.empty() && !IsWebAddress(options.pingUrl))
    return "--ping-url: expected an http:// or https:// address, not \"" + options.pingUrl + "\"";
  if (record->count() > 0 && options.recordFile.empty()) return "--record: expected a file name, not an empty one";
  if (replay->count() > 0 && options.replayFile.empty()) return "--replay: expected a file name, not an empty one";
  if (!options.replayFile.empty()) {
    if (!options.recordFile.empty()) return "--replay and --record go one at a time";
    for (const auto& [option, name] :
         {std::pair{seedOption, "--seed"}, {scene, "--scene"}, {framesOption, "--frames"}, {remoteConfig, "--remote-config"},
          {remoteEnv, "--remote-env"}, {remoteValues, "--remote-values"}, {pingUrl, "--ping-url"}})
      if (option->count() > 0)
        return std::string("--replay takes its seed, scene, frames, servers and files from the recording: drop ") + name;
    if (options.isAutoplay) return "--replay plays the recorded input: drop --autoplay";
  }
  if (sf::AdSettings check; auto why = check.Apply(options.ads)) return "--ads: " + *why;
  if (windowOption->count() > 0) {
    const size_t x = windowSize.find('x');
    const auto w = x == std::string::npos ? std::nullopt : WholeNumber(windowSize.substr(0, x), 8192);
    const auto h = x == std::string::npos ? std::nullopt : WholeNumber(windowSize.substr(x + 1), 8192);
    if (!w || !h || *w < 160 || *h < 160)
      return "--window: expected WIDTHxHEIGHT, each from 160 to 8192, not \"" + windowSize + "\"";
    options.windowWidth = static_cast<int>(*w);
    options.windowHeight = static_cast<int>(*h);
  }
  return std::nullopt;
}

// The ad network answers by itself where no person watches (headless, the bot); the
// command line's settings go over the stored ones when the ad controller starts.
void ConfigureAds(sf::Engine& engine, const Options& options, bool isHeadless) {
  sf::AdNetwork& network = engine.System<sf::AdNetwork>();
  if (isHeadless || options.isAutoplay) network.settings.policy = sf::AdPolicy::Finish;
  sf::AdNetworkController::commandLine = options.ads;
}

// The autoplay player of this run, when asked for.
std::unique_ptr<sf::AutoPlayer> MakeAutoPlayer(const Options& options) {
  if (!options.isAutoplay) return nullptr;
  sf::AutoPlayer::Options o;
  o.dataDir = sf::DataDir::Path();
  o.isKeepPlaying = options.isAutoplayKeepPlaying;
  return std::make_unique<sf::AutoPlayer>(o);
}

// The settings of a run that shape the game beyond its input, as a recording keeps them.
nlohmann::json RecordedSettings(const Options& options) {
  return {{"remoteConfig", options.remoteConfig},
          {"remoteEnv", options.remoteEnv},
          {"remoteValues", options.remoteValues},
          {"pingUrl", options.pingUrl}};
}

// A recording's settings back into the options; the reason when they cannot be the
// settings of a run (the recording is then refused).
std::string TakeRecordedSettings(const nlohmann::json& settings, Options& options) {
  for (const auto& [key, target] : {std::pair{"remoteConfig", &options.remoteConfig}, {"remoteEnv", &options.remoteEnv},
                                    {"remoteValues", &options.remoteValues}, {"pingUrl", &options.pingUrl}}) {
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) return std::string("its settings lack \"") + key + "\"";
    *target = it->get<std::string>();
  }
  sf::RemoteEnvironment environment;
  if ((!options.remoteConfig.empty() && !IsWebAddress(options.remoteConfig)) ||
      (!options.pingUrl.empty() && !IsWebAddress(options.pingUrl)) ||
      !sf::RemoteConfigManager::EnvironmentFromName(options.remoteEnv, environment))
    return "its settings name a server or environment the game cannot use";
  return {};
}

// With --replay: loads the recording, readies the data directory and takes the
// recording's seed, scene, frames, settings and screen; with --record: notes the start
// state. The reason when the run cannot go on.
std::string ReadyRecording(Options& options) {
  std::string error;
  if (!options.replayFile.empty()) {
    options.recording = sf::Recording::Load(options.replayFile, error);
    if (!options.recording) return error;
    if (std::string why = TakeRecordedSettings(options.recording->settings, options); !why.empty())
      return "the recording " + options.replayFile + " is refused: " + why;
    if (!options.recording->PrepareDataDir(sf::DataDir::Path(), error)) return error;
    sf::Random::Seed(options.recording->seed);
    options.scene = options.recording->scene;
    options.frames = options.recording->frames;
    options.windowWidth = std::clamp(options.recording->width, 160, 8192);
    options.windowHeight = std::clamp(options.recording->height, 160, 8192);
  } else if (!options.recordFile.empty()) {
    auto start = sf::Recording::ReadStartFiles(sf::DataDir::Path(), error);
    if (!start) return error;
    options.recording.emplace();
    options.recording->seed = options.seed.value_or(0);
    options.recording->scene = options.scene;
    options.recording->settings = RecordedSettings(options);
    options.recording->width = sf::Screen::width;
    options.recording->height = sf::Screen::height;
    options.recording->dpiScale = sf::Screen::dpiScale;
    options.recording->startFiles = std::move(*start);
  }
  return {};
}

// Starts the run's recording or replay (before the first scene, so that it sees
// everything); nullptr when the run does neither.
sf::GameRecording* AttachRecording(sf::Engine& engine, Options& options) {
  if (!options.recording) return nullptr;
  auto& recording = engine.System<sf::GameRecording>();
  if (options.replayFile.empty()) recording.StartRecording(std::move(*options.recording), engine.System<sf::Input>());
  else recording.StartReplay(std::move(*options.recording), engine.System<sf::Input>());
  options.recording.reset();
  return &recording;
}

// Writes a recorded run's file; the reason when it cannot.
std::string SaveRecording(const sf::GameRecording* recording, const Options& options) {
  std::string error;
  if (recording && recording->isRecording() && !recording->Save(options.recordFile, error)) return error;
  return {};
}

// Set by SIGINT or SIGTERM during a headless run: the loop quits after the frame.
volatile std::sig_atomic_t isStopSignalled = 0;
void OnStopSignal(int) { isStopSignalled = 1; }

// Fixed 1/60 s frames, as fast as the machine goes, no window and no sound.
int RunHeadless(Options& options) {
  // Stopped from outside (Ctrl-C, a long run's time budget), the game quits as it does
  // at the end of its frames: it saves and its checks say what they saw.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  sf::Engine engine;
  engine.frameSeconds = 1.0 / 60.0;
  sf::GameRecording* recording = AttachRecording(engine, options);
  ConfigureAds(engine, options, true);
  if (!LoadFirstScene(options)) return Fail(sf::SceneManager::lastError());
  // Without a window nothing feeds the input; the autoplay player does, and its presses
  // reach the screens through the UI's hit testing as a window's clicks do.
  std::unique_ptr<sf::AutoPlayer> bot = MakeAutoPlayer(options);
  sf::HookConnection capture, release, feed;
  if (bot || recording) {
    sf::Input& input = engine.System<sf::Input>();
    sf::UiSystem& ui = engine.System<sf::UiSystem>();
    capture = input.pointerCapture.Connect([&ui](int id, glm::vec2 at) { return ui.PointerDown(id, at); });
    release = input.pointerRelease.Connect([&ui](int id, glm::vec2 at) { ui.PointerUp(id, at); });
    feed = engine.onInput.Connect([&input, &bot, recording] {
      if (bot) {
        input.BeginFrame();
        bot->Tick();
      }
      if (recording) recording->AfterInput();
    });
  }
  for (long long i = 0; (options.frames == 0 || i < options.frames) && !engine.isQuitRequested(); ++i) {
    if (isStopSignalled) break;
    engine.Frame(recording ? recording->FrameStart(engine.frameSeconds) : engine.frameSeconds);
    if (recording && recording->isReplayDone()) break;
  }
  const std::string unsaved = SaveRecording(recording, options);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  engine.DeliverQuit();
  if (!unsaved.empty()) return Fail(unsaved);
  return engine.quitError().empty() ? 0 : Fail(engine.quitError());
}

// Real-time frames in a window, drawn with OpenGL, with sound and rumble, until the
// window closes. A screenshot run stays silent.
int RunWindowedGame(Options& options) {
  sf::UiSystem::PrepareFonts();  // made on their own thread while the sound device is probed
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
    ConfigureAds(engine, options, false);
    std::unique_ptr<sf::AutoPlayer> bot = MakeAutoPlayer(options);
    sf::GameRecording* recording = AttachRecording(engine, options);
    if (LoadFirstScene(options)) {
      sf::WindowedOptions windowed;
      if (bot) windowed.afterInput = [&bot] { bot->Tick(); };
      windowed.frames = options.frames;
      windowed.screenshotPath = options.screenshot;
      windowed.width = options.windowWidth;
      windowed.height = options.windowHeight;
      // A person's window keeps the settings screen's full screen and opens the store page;
      // a screenshot, the bot or a replay does neither.
      const bool isForAPerson = options.screenshot.empty() && !bot && options.replayFile.empty();
      windowed.isFullScreen = isForAPerson && sf::UISetting::IsFullScreenStored();
      sf::Url::isOpening = isForAPerson;
      result = sf::RunWindowed(engine, windowed, error);
      if (std::string unsaved = SaveRecording(recording, options); !unsaved.empty() && result == 0) {
        result = 1;
        error = unsaved;
      }
      if (!engine.quitError().empty()) {  // the reason the run ended early comes first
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
  bool isHelp = false;
  if (auto why = ReadCommandLine(argc, argv, options, isHelp)) return Refuse(*why);
  if (isHelp) {
    std::fputs(kHelp, stdout);
    return 0;
  }

  sf::Log::SetEnabled(options.isLog);
  if (options.seed) sf::Random::Seed(*options.seed);
  if (!options.assets.empty()) sf::Resources::SetRoot(options.assets);
  if (!options.dataDir.empty()) {
    sf::DataDir::Set(options.dataDir);
    // A session that could never be saved is refused before it starts.
    const std::string problem = sf::DataDir::WriteProblem();
    if (!problem.empty()) return Refuse("--data-dir: " + problem);
  } else if (const std::string problem = sf::DataDir::WriteProblem(); !problem.empty()) {
    sf::Log::Notice("nothing will be saved in this session: {}", problem);
  }

  if (const std::string problem = ReadyRecording(options); !problem.empty()) return Fail(problem);
  sf::RemoteConfigManager::serverUrl = options.remoteConfig;
  sf::RemoteConfigManager::environmentName = options.remoteEnv;
  sf::FirebaseRemote::valuesFile = options.remoteValues;
  sf::PingManager::pingUrl = options.pingUrl;
  if (!options.screenshot.empty()) return RunWindowedGame(options);
  if (options.isHeadless) return RunHeadless(options);
  if (!sf::Window::IsVideoAvailable()) {
    std::fprintf(stderr, "shopfloor: no display found, running headless\n");
    return RunHeadless(options);
  }
  return RunWindowedGame(options);
}
