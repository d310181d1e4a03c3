#pragma once
// The benchmarks' one frame timer: one drawn frame of the windowed runtime (the engine's
// frame, the buffer swap and GL's finish, so the GPU's share counts), measured in wall
// seconds and in the process's CPU seconds.

#include <sys/resource.h>

#include <chrono>
#include <ctime>

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace sf::bench {

// User and system CPU seconds of the whole process so far.
inline double ProcessCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// CPU seconds of the calling thread so far: the game's thread alone, without the waits
// for a core that a busy machine adds to the wall clock.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
  double wall = 0;  // seconds
  double cpu = 0;   // seconds of the process's CPU
};

inline FrameTime TimeDrawnFrame(Engine& engine, Window& window) {
  const double cpu0 = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  engine.Frame(engine.frameSeconds);
  window.SwapBuffers();
  glFinish();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          ProcessCpuSeconds() - cpu0};
}

}  // namespace sf::bench
