#pragma once
// Window: the game's SDL2 window with its OpenGL 3.3 core context. It is resizable and
// high-DPI aware, toggles fullscreen with F11, and turns SDL's events into the engine's:
// input to Input, focus lost or minimised to OnApplicationPause(true) (back: false),
// closing or Ctrl+Q to a quit request.
//
// With SDL_VIDEODRIVER=offscreen it needs no display (an EGL pbuffer).

#include <string>

struct SDL_Window;

namespace sf {

class Engine;
class Input;

struct WindowSettings {
  std::string title = "Shopfloor";
  int width = 1280;   // window points
  int height = 720;
  bool isFullScreen = false;
  bool isHidden = false;  // screenshots and benchmarks need no visible window
};

class Window {
public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when a video driver starts here (a display, or SDL_VIDEODRIVER=offscreen).
  static bool IsVideoAvailable();
  // Opens the window and makes its context current; false (with the reason in error())
  // when no display or no OpenGL 3.3 context can be had.
  bool Open(const WindowSettings& settings);
  void Close();
  bool isOpen() const { return window != nullptr; }
  const std::string& error() const { return lastError; }

  // Reads every waiting event and hands it on. Screen follows the drawable size.
  void PumpEvents(Engine& engine, Input& input);
  // A replay's window: only closing it is heard (it quits); the recording feeds the
  // input, the pauses and the screen's size.
  bool isInputIgnored = false;
  void SwapBuffers();
  void ToggleFullScreen();
  void SetFullScreen(bool isOn);

  int drawableWidth() const;
  int drawableHeight() const;
  bool isPaused() const { return isPausedState; }

private:
  void UpdateScreen();
  void SetPaused(Input& input, bool paused);

  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  void* gamepad = nullptr;
  bool isPausedState = false;
  bool isFocused = true;
  bool isMinimised = false;
  bool isVideoStarted = false;
  std::string lastError;
};

}  // namespace sf
