/*
 * Turns amplitude and frequency into strengths for a gamepad's low and high motors. Open starts
 * SDL's controller support and hands out the object that ends it again. Both kinds of request go
 * through Rumble, which asks Pad for a usable controller each time, so unplugging is noticed on
 * the next request.
 */
#include "engine/haptics/SdlHaptics.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"

namespace sf {

std::unique_ptr<SdlHaptics> SdlHaptics::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    const std::string why = std::string("no game controller support: ") + SDL_GetError();
    Log::Warning("{}", why);
    if (error) *error = why;
    return nullptr;
  }
  return std::unique_ptr<SdlHaptics>(new SdlHaptics());
}

SdlHaptics::~SdlHaptics() {
  // The pad must be closed while the controller subsystem is still running.
  if (pad) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* SdlHaptics::Pad() {
  if (pad && SDL_GameControllerGetAttached(pad)) return pad;
  if (pad) SDL_GameControllerClose(pad);
  pad = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (!candidate) continue;
    if (SDL_GameControllerHasRumble(candidate)) {
      pad = candidate;
      Log::Info("rumble on gamepad {}", SDL_GameControllerName(candidate) ? SDL_GameControllerName(candidate) : "?");
      break;
    }
    // A controller without rumble is closed again, so only the chosen one stays open.
    SDL_GameControllerClose(candidate);
  }
  return pad;
}

bool SdlHaptics::IsSupported() { return Pad() != nullptr; }

float SdlHaptics::MotorStrength(float amplitude) {
  const float a = std::clamp(amplitude, 0.0f, 1.0f);
  // Amplitude 0.5 gives 0.25 + 0.75 * 0.5 = 0.625.
  return a <= 0.0f ? 0.0f : kMotorFloor + (1.0f - kMotorFloor) * a;
}

void SdlHaptics::Rumble(float low, float high, float seconds) {
  SDL_GameController* p = Pad();
  if (!p || seconds <= 0.0f) return;
  const auto motor = [](float s) { return Uint16(std::lround(std::clamp(s, 0.0f, 1.0f) * 0xFFFF)); };
  // A tiny positive duration would round to 0 ms, so it is raised to 1.
  const Uint32 ms = Uint32(std::max(1L, std::lround(seconds * 1000.0f)));
  if (SDL_GameControllerRumble(p, motor(low), motor(high), ms) != 0)
    Log::Debug("rumble refused: {}", SDL_GetError());
}

void SdlHaptics::PlayConstant(float amplitude, float frequency, float seconds) {
  const float strength = MotorStrength(amplitude);
  const float f = std::clamp(frequency, 0.0f, 1.0f);
  // Strength 0.8 at frequency 0.25 drives the low motor at 0.6 and the high one at 0.2.
  Rumble(strength * (1.0f - f), strength * f, seconds);
}

void SdlHaptics::Vibrate() {
  const float strength = MotorStrength(kVibrateAmplitude);
  Rumble(strength, strength, kVibrateSeconds);
}

}  // namespace sf
