#pragma once
// The windowed runtime: the game in an SDL2 window at real time, drawn with OpenGL.
//
// The engine and its first scene are set up by the caller; this runs frames until the
// window closes (or Ctrl+Q), then delivers OnApplicationQuit and returns. With a
// screenshot path it renders a fixed number of frames at the headless frame time,
// writes the last one as a PNG and returns.

#include <functional>
#include <string>

namespace sf {

class Engine;

struct WindowedOptions {
  int width = 1280;              // window points
  int height = 720;
  bool isFullScreen = false;
  std::string screenshotPath;    // non-empty: write the last frame here and stop
  long long frames = 0;          // frames to run; 0 = until the window closes
  std::string title = "Shopfloor";
  std::function<void()> afterInput;  // runs each frame once the window's events are in (the autoplay player)
};

// Exit codes besides 0.
inline constexpr int kWindowedNoDisplay = 3;   // no window or OpenGL 3.3 context
inline constexpr int kWindowedWriteFailed = 4; // the screenshot could not be written

// Returns 0, or one of the codes above with the reason in error (nothing is printed).
int RunWindowed(Engine& engine, const WindowedOptions& options, std::string& error);

}  // namespace sf
