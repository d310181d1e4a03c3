#include "app/WindowedRuntime.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/GameRecording.h"
#include "engine/input/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace sf {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxFrameSeconds = 0.1;  // a long stall counts as this much game time

// Sleeps until the frame that began at `start` has lasted one target frame.
void Pace(Clock::time_point start) {
  int fps = QualitySettings::targetFrameRate;
  if (fps <= 0) return;
  auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto until = start + frame;
  auto now = Clock::now();
  if (until - now > std::chrono::milliseconds(2))
    std::this_thread::sleep_for(until - now - std::chrono::milliseconds(1));
  while (Clock::now() < until) std::this_thread::yield();
}

// A persistent canvas above every other that draws the on-screen joystick.
void AddJoystickOverlay(Engine& engine) {
  GameObject* overlay = engine.CreateObject("[joystick]");
  engine.DontDestroyOnLoad(overlay);
  overlay->AddComponent<RectTransform>();
  auto* canvas = overlay->AddComponent<Canvas>();
  canvas->sortingLayerName = Canvas::sortingLayers.back();
  canvas->sortingOrder = std::numeric_limits<int>::max();
  overlay->AddComponent<JoystickView>();
}

}  // namespace

int RunWindowed(Engine& engine, const WindowedOptions& options, std::string& error) {
  // llvmpipe slows down badly when glibc hands heap back to the system every frame.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);

#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps a few hundred bytes per context and shader variant that it never frees;
  // a sanitized build's leak check looks away from the GL stack.
  __lsan::ScopedDisabler glLeaksAreMesas;
#endif
  bool isScreenshot = !options.screenshotPath.empty();
  Window window;
  WindowSettings settings;
  settings.title = options.title;
  settings.width = options.width;
  settings.height = options.height;
  settings.isFullScreen = options.isFullScreen;
  settings.isHidden = isScreenshot;
  if (!window.Open(settings)) {
    error = window.error();
    return kWindowedNoDisplay;
  }

  int result = 0;
  {
    Renderer renderer;
    if (!renderer.Init()) {
      error = "the OpenGL context cannot run the shaders";
      return kWindowedNoDisplay;
    }
    UiSystem& ui = engine.System<UiSystem>();
    UiRenderer uiRenderer(ui);
    uiRenderer.Init();
    Input& input = engine.System<Input>();
    // The UI takes the pointers that land on it before the joystick sees them.
    HookConnection capture =
        input.pointerCapture.Connect([&ui](int id, glm::vec2 at) { return ui.PointerDown(id, at); });
    HookConnection release = input.pointerRelease.Connect([&ui](int id, glm::vec2 at) { ui.PointerUp(id, at); });
    AddJoystickOverlay(engine);
    HookConnection fullScreen = Screen::requestFullScreen.Connect([&window](bool isOn) { window.SetFullScreen(isOn); });

    long long frameIndex = 0;
    bool isCaptureFrame = false;
    ImageFile shot;
    // A recorded run notes each frame's time and input; a replay feeds them instead of
    // the window's (closing the window still quits).
    GameRecording* recording = engine.FindSystem<GameRecording>();
    window.isInputIgnored = recording && recording->isReplaying();
    HookConnection pump = engine.onInput.Connect([&] {
      window.PumpEvents(engine, input);
      if (options.afterInput) options.afterInput();
      if (recording) recording->AfterInput();
    });
    HookConnection draw = engine.onRender.Connect([&] {
      renderer.Render(Screen::width, Screen::height);
      uiRenderer.Render(Time::deltaTime);
      if (isCaptureFrame) shot = Renderer::ReadPixels(Screen::width, Screen::height);
    });

    auto last = Clock::now();
    while (!engine.isQuitRequested()) {
      auto start = Clock::now();
      double seconds = isScreenshot ? engine.frameSeconds
                                    : std::clamp(std::chrono::duration<double>(start - last).count(),
                                                 1e-4, kMaxFrameSeconds);
      last = start;
      if (recording) seconds = recording->FrameStart(seconds);
      isCaptureFrame = isScreenshot && frameIndex + 1 >= std::max(options.frames, 1LL);
      engine.Frame(seconds);
      window.SwapBuffers();
      ++frameIndex;
      if (isCaptureFrame) break;
      if (options.frames > 0 && frameIndex >= options.frames) break;
      if (recording && recording->isReplayDone()) break;
      if (!isScreenshot) Pace(start);
    }
    engine.DeliverQuit();

    if (isScreenshot) {
      if (shot.empty() || !shot.SavePng(options.screenshotPath)) {
        error = "cannot write the screenshot " + options.screenshotPath;
        result = kWindowedWriteFailed;
      }
    }
  }  // GPU objects go while their context is still current
  window.Close();
  return result;
}

}  // namespace sf
