#pragma once
// BaseUI: the base of every screen the UI manager opens from a template under "UI/".

#include "engine/core/Component.h"

namespace sf {

class BaseUI : public Component {
public:
  SF_COMPONENT(BaseUI)

  bool isBackable = false;          // set by LoadUI
  bool isPoolingWhenClose = false;  // set by LoadUI

  virtual void Init() {}
  // Closes the screen: its object goes.
  virtual void Close();
};

}  // namespace sf
