#include "game/characters/CameraFollow.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace sf {

REGISTER_COMPONENT(CameraFollow, FIELD(cam), FIELD(camui), FIELD(transTarget), FIELD(distance),
                   FIELD(normalSize, Between(0.1, 1000)), FIELD(zoomInSize, Between(0.1, 1000)),
                   FIELD(zoomOutSize, Between(0.1, 1000)), FIELD(speedFollowCamera, Between(0, 1000)),
                   FIELD(timeMoveCamera, Between(0.01, 60)), FIELD(allowZoom));

namespace {
constexpr float kArriveDistance = 0.2f;  // world units
}  // namespace

void CameraFollow::Start() {
  MoveCamera(0);
  mainTarget = transTarget;
}

void CameraFollow::LateUpdate() { MoveCamera(speedFollowCamera); }

ScreenRect CameraFollow::FreeArea() const {
  const glm::vec2 window{static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1))};
  const glm::vec4 inset = glm::max(screenInsets, glm::vec4(0.0f));
  ScreenRect free{{inset.x, inset.y}, {window.x - inset.z, window.y - inset.w}};
  const glm::vec2 size = free.size();
  if (size.x < window.x * 0.1f || size.y < window.y * 0.1f) return ScreenRect{{0.0f, 0.0f}, window};
  return free;
}

glm::vec3 CameraFollow::Goal() const {
  glm::vec3 goal = transTarget->position() + distance;
  const Camera* view = cam.Get();
  if (!view) return goal;
  // Moving the camera by one world unit along its right (up) moves the picture by
  // W / 2w pixels left (H / 2h pixels down), w and h its half extents.
  const glm::vec2 window{static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1))};
  const glm::vec2 off = FreeArea().center() - window * 0.5f;  // pixels, y down
  const glm::vec2 half = view->halfExtents();
  const Transform* eye = view->transform();
  goal += eye->right() * (-off.x * 2.0f * half.x / window.x) + eye->up() * (off.y * 2.0f * half.y / window.y);
  return goal;
}

void CameraFollow::MoveCamera(float timeFollow) {
  if (!transTarget) return;
  const glm::vec3 goal = Goal();
  if (speedFollowCamera > 0) {
    const glm::vec3 from = transform()->position();
    const glm::vec3 gap = goal - from;
    const float length = glm::length(gap);
    const float step = Time::deltaTime * timeFollow;
    transform()->SetPosition(length <= step || length == 0 ? goal : from + gap * (step / length));
  } else {
    transform()->SetPosition(goal);
  }
}

void CameraFollow::ZoomInToTarget(const std::vector<Transform*>& trans, float timeDelay) {
  if (!allowZoom) return;
  for (Transform* t : trans) zoomConfigs.push_back(CamZoomConfig{Ref<Transform>(t), true, timeDelay});
  StartSequence();
}

void CameraFollow::ZoomOutToTarget(const std::vector<Transform*>& trans, float timeDelay, float zoomOutS) {
  if (!allowZoom) return;
  // The size is read when an entry starts, so this also changes zoom-outs already waiting.
  zoomOutSize = zoomOutS;
  for (Transform* t : trans) zoomConfigs.push_back(CamZoomConfig{Ref<Transform>(t), false, timeDelay});
  StartSequence();
}

void CameraFollow::StartSequence() {
  if (ieWaitZoomLocation) return;
  ieWaitZoomLocation.Start(this, WaitZoomLocation());
}

void CameraFollow::GlideTo(Transform* target) {
  transTarget = target;
  if (!target) return;
  const float gap = glm::length(Goal() - transform()->position());
  speedFollowCamera = gap / timeMoveCamera;
}

void CameraFollow::ZoomTo(float size) {
  if (!cam) return;
  GameObject* owner = cam->gameObject();
  // An earlier zoom still running would keep writing the same size and fight this one.
  Tween::KillAll(owner);
  Ref<Camera> main = cam;
  Ref<Camera> second = camui;
  Tween::Value(owner, cam->orthographicSize, size, timeMoveCamera, [main, second](float s) {
    if (main) main->orthographicSize = s;
    if (second) second->orthographicSize = s;
  });
}

bool CameraFollow::IsAtTarget() const {
  // A place destroyed while it is shown counts as reached, so the queue moves on.
  if (!transTarget) return true;
  return glm::length(Goal() - transform()->position()) < kArriveDistance;
}

Routine CameraFollow::WaitZoomLocation() {
  for (;;) {
    co_await EndOfFrame();
    while (!zoomConfigs.empty()) {
      const CamZoomConfig config = zoomConfigs.front();
      zoomConfigs.erase(zoomConfigs.begin());
      GlideTo(config.trans.Get());
      ZoomTo(config.isZoomIn ? zoomInSize : zoomOutSize);
      co_await WaitUntil([this] { return IsAtTarget(); });
      co_await WaitSeconds(config.timeDelay);
    }
    GlideTo(mainTarget.Get());
    ZoomTo(normalSize);
    co_await WaitUntil([this] { return IsAtTarget(); });
    // Requests that came in on the way back are played before the routine ends, since
    // StartSequence starts no second one.
    if (zoomConfigs.empty()) break;
  }
  // Back to rigid following; at the glide's speed the camera would trail a faster target.
  speedFollowCamera = 0;
}

}  // namespace sf
