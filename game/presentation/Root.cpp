/*
 * Runs two independent timers: Update fills the bar from frame time, while a routine waits and
 * then starts the map load.
 */
#include "game/presentation/Root.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/floor/Corlan.h"

namespace sf {

REGISTER_COMPONENT(Root, FIELD(corlan), FIELD(timeLoad, Between(0.01, 600)), FIELD(imgFill),
                   FIELD(count, Between(0, 1)));

namespace {
constexpr double kSecondsBeforeLoad = 0.5;
}

void Root::Start() {
  if (imgFill) imgFill->fillAmount = 0;
  ieLoad.Start(this, LoadAfterDelay());
}

void Root::Update() {
  // With timeLoad 3, a 0.03 s frame adds 0.01; zero or less fills at once.
  if (timeLoad > 0) count += Time::deltaTime / timeLoad;
  else count = 1;
  // The count itself keeps growing past 1, so only the shown amount is clamped.
  if (imgFill) imgFill->fillAmount = std::clamp(count, 0.0f, 1.0f);
}

Routine Root::LoadAfterDelay() {
  co_await WaitSeconds(kSecondsBeforeLoad);
  Corlan* loader = corlan ? corlan.Get() : Corlan::Instance();
  loader->LoadMapStart();
}

}  // namespace sf
