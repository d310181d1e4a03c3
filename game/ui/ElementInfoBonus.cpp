/*
 * Counts a booster's remaining time down in whole-second steps and shows it as text.
 * StartConuntRemain arms the count, Update ticks it, and disabling the object disarms it, so a
 * re-enabled indicator stays still until it is started again.
 */
#include "game/ui/ElementInfoBonus.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/UIHome.h"

namespace sf {

REGISTER_COMPONENT(ElementInfoBonus, FIELD(txtTimeRemain), FIELD(uiHome), FIELD(index, Between(0, 3)), FIELD(timeRemain, Between(0, 1e7)));

std::string ElementInfoBonus::FormatTime(float seconds) {
  // A time span of whole seconds (truncated, as a span made from seconds shows them).
  long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  // Minutes wrap at 60: 3725 seconds give 62 minutes, shown as "02m 05s".
  return fmt::format("{:02}m {:02}s", (total / 60) % 60, total % 60);
}

void ElementInfoBonus::StartConuntRemain(float seconds) {
  timeRemain = seconds;
  isStartCount = true;
  timeCountTemp = 0;
  ShowTime();
}

void ElementInfoBonus::Update() {
  if (!isStartCount) return;
  timeCountTemp += Time::deltaTime;
  if (timeCountTemp < 1.0f) return;
  timeCountTemp = 0;
  timeRemain -= 1;
  // The object hides instead of showing zero: started at 3, it shows 3, 2, 1 and then disappears.
  if (timeRemain <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  ShowTime();
}

void ElementInfoBonus::OnDisable() {
  isStartCount = false;
  timeCountTemp = 0;
}

void ElementInfoBonus::ShowTime() {
  if (txtTimeRemain) txtTimeRemain->text = FormatTime(timeRemain);
}

}  // namespace sf
