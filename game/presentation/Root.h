#pragma once
// Root: the boot scene's loading bar. It fills linearly over timeLoad seconds and, half
// a second after the scene starts, asks the scene loader for the starting map.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sf {

class Corlan;
class Image;

class Root : public Component {
public:
  SF_COMPONENT(Root)

  Ref<Corlan> corlan;    // the scene loader (found when unset)
  float timeLoad = 3;    // [Limit: 0.01..600] [Units: s] to fill the bar
  Ref<Image> imgFill;    // the bar, an image with a fill amount
  float count = 0;       // [Limit: 0..1] current fill, grows by frame time / timeLoad

  void Start() override;
  void Update() override;

private:
  Routine LoadAfterDelay();
  RoutineHandle ieLoad;
};

}  // namespace sf
