#include "game/presentation/UILookAtCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sf {

REGISTER_COMPONENT(UILookAtCamera);

void UILookAtCamera::Update() {
  if (Camera* cam = Camera::main()) transform()->LookAt(cam->transform()->position());
}

}  // namespace sf
