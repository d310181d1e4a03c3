#pragma once
// UIKey: the keys of the screens the UI manager loads. A key is also the name of the
// screen's template in the resource folder "UI/" and of the screen object made from it.

#include <string_view>

namespace sf {

struct UIKey {
  static constexpr std::string_view SETTING = "ui_setting";
  static constexpr std::string_view SHOP = "ui_shop";
  static constexpr std::string_view WELCOME_BACK = "ui_welcoms_back";
  static constexpr std::string_view UPGRADE = "ui_upgrade";
  static constexpr std::string_view PHONE_ORDER = "ui_phone_order";
  static constexpr std::string_view REWARD = "ui_reward";
  static constexpr std::string_view RATE = "ui_rate";
};

}  // namespace sf
