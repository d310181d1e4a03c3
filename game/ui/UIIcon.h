#pragma once
// UIIcon: shows a named picture (UIIcons) in the Image of its object when it wakes, so a
// template names a goods icon that is baked at run time.

#include <string>

#include "engine/core/Component.h"

namespace sf {

class UIIcon : public Component {
public:
  SF_COMPONENT(UIIcon)

  std::string iconName;  // "UI/Icons/Items/01MONEY"

  void Awake() override;
};

}  // namespace sf
