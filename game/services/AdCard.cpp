#include "game/services/AdCard.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sf {

REGISTER_COMPONENT(AdCard, FIELD(txtCountdown), FIELD(txtHint), FIELD(btClose), FIELD(arts));

namespace {
void Show(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
std::string Seconds(double left) { return std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))); }
}  // namespace

void AdCard::Start() {
  if (btClose) btClose->AddListener([] {
    if (AdNetwork* network = Engine::Current().FindSystem<AdNetwork>()) network->Close();
  });
}

void AdCard::Update() {
  const AdNetwork* network = Engine::Current().FindSystem<AdNetwork>();
  if (!network || !network->showing()) return;
  const AdNetwork::Showing& ad = *network->showing();
  if (ad.instance != shownInstance) {
    shownInstance = ad.instance;
    bool isAny = false;
    for (const Ref<GameObject>& art : arts)
      if (art) isAny |= art->name == shownInstance;
    for (size_t i = 0; i < arts.size(); ++i)
      if (arts[i]) Show(arts[i].Get(), isAny ? arts[i]->name == shownInstance : i == 0);
  }
  const bool canClose = network->CanClose();
  if (btClose) Show(btClose->gameObject(), canClose);
  std::string countdown, hint;
  if (ad.unit == AdUnit::Rewarded) {
    countdown = ad.isRewardEarned ? tempRewardEarned
                                  : fmt::format(fmt::runtime(tempReward), Seconds(ad.length - ad.elapsed));
    if (!ad.isRewardEarned && canClose) hint = tempSkipHint;
  } else if (!canClose) {
    countdown = fmt::format(fmt::runtime(tempClose), Seconds(ad.closableAt - ad.elapsed));
  }
  if (txtCountdown && txtCountdown->text != countdown) txtCountdown->text = countdown;
  if (txtHint && txtHint->text != hint) txtHint->text = hint;
}

}  // namespace sf
