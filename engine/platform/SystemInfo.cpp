#include "engine/platform/SystemInfo.h"

#include <SDL.h>

namespace sf {

int SystemInfo::systemMemorySize() {
  int mb = SDL_GetSystemRAM();  // needs no SDL_Init
  return mb > 0 ? mb : 0;
}

}  // namespace sf
