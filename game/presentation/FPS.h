#pragma once
// FPS: an empty marker component; scenes may carry it and nothing reads it.

#include "engine/core/Component.h"

namespace sf {

class FPS : public Component {
public:
  SF_COMPONENT(FPS)
};

}  // namespace sf
