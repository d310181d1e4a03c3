#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/nav/NavSurface.h"

namespace sf {

void NavSystem::Add(NavSurface* surface) {
  if (std::find(surfaces.begin(), surfaces.end(), Ref<NavSurface>(surface)) == surfaces.end())
    surfaces.emplace_back(surface);
}

void NavSystem::Step(float seconds) {
  std::erase_if(surfaces, [](const Ref<NavSurface>& s) { return !s; });
  // A surface's step may start another surface: walk a copy.
  const std::vector<Ref<NavSurface>> now = surfaces;
  for (const Ref<NavSurface>& s : now)
    if (s && s->isActiveAndEnabled()) s->Step(seconds);
}

}  // namespace sf
