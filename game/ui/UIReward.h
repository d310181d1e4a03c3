#pragma once
// UIReward: a map's one-time welcome gift ("ui_reward"). The game play controller opens
// it at the map's first start; closing it with its button pays the amount and stores,
// under the map's scene name, that the gift was paid, so it is never offered again.
// Leaving it by the back action pays nothing and it is offered at the next start.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Text;

class UIReward : public BaseUI {
public:
  SF_COMPONENT(UIReward)

  Ref<Button> btClose;
  Ref<Text> txtMoney;
  bool isInit = false;   // kept for templates; nothing reads it
  int money = 0;         // the reward
  std::string mapName;   // the map's scene name, the settings key of the paid flag

  void Awake() override;
  void OnEnable() override;

  void Init(std::string_view sceneName, int reward);
  // Pays, stores the flag and closes.
  void Receive();
  // True once the map of that scene name has paid its reward.
  static bool IsPaid(std::string_view sceneName);

private:
  bool isReceived = false;
};

}  // namespace sf
