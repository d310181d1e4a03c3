/*
 * Keeps the camera at a fixed offset from a target and plays queued zooms. Requests go into one
 * list that a single coroutine works through: it glides to each place, waits there, then returns
 * to the main target. The coroutine only sets target, speed and zoom; LateUpdate does the moving,
 * and a speed of 0 makes the camera stick to its goal.
 */
#include "game/characters/CameraFollow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

void CameraFollow::MoveCamera(float timeFollow) {
  if (!transTarget) return;
  const glm::vec3 goal = transTarget->position() + distance;
  if (speedFollowCamera > 0) {
    const glm::vec3 from = transform()->position();
    const glm::vec3 gap = goal - from;
    const float length = glm::length(gap);
    const float step = Time::deltaTime * timeFollow;
    // Jumping to the goal once the step covers the gap prevents overshooting. With a gap of 10, a
    // speed of 20 and a 0.02 s frame, step is 0.4, so the camera covers 0.04 of the gap.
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
  const float gap = glm::length(target->position() + distance - transform()->position());
  // Covers the gap to a still target in timeMoveCamera, however long it is: 10 units in 0.5 s
  // gives 20.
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
  return glm::length(transTarget->position() + distance - transform()->position()) < kArriveDistance;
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
