#pragma once
// CamZoomConfig: one camera request, built at run time by the camera.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace sf {


class CamZoomConfig {
public:
  Ref<Transform> trans;   // what to frame
  bool isZoomIn = false;
  float timeDelay = 0;    // seconds before the move
};

}  // namespace sf
