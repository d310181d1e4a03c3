#pragma once
// UI and UICustomize: marker components that scenes and templates may carry; they do
// nothing.

#include "engine/core/Component.h"

namespace sf {

class UI : public Component {
public:
  SF_COMPONENT(UI)
};

class UICustomize : public Component {
public:
  SF_COMPONENT(UICustomize)
};

}  // namespace sf
