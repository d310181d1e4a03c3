#pragma once
// CameraFollow: the map camera. It keeps the camera at a fixed offset from the player's
// character; other parts of the game can ask it to show a place for a moment (glide
// there, zoom, hold, glide back with the normal zoom). Requests queue up and are shown
// one after another. A second camera (camui) always gets the main camera's zoom.
//
// What it follows or shows is framed in the middle of the part of the window that the
// home screen's buttons leave free (screenInsets), not in the window's middle, so the
// buttons never cover the player or a place being shown.
//
// The component moves its own object: put it on the camera (or on a rig the camera
// sits under).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CamZoomConfig.h"

namespace sf {

class Camera;
class Transform;

class CameraFollow : public Component {
public:
  SF_COMPONENT(CameraFollow)

  Ref<Camera> cam;                 // the main camera (orthographic)
  Ref<Camera> camui;               // gets the same orthographic size as cam
  Ref<Transform> transTarget;      // what the camera follows now
  glm::vec3 distance{0.0f};        // camera position minus target position, world units
  float normalSize = 10;           // [Limit: 0.1..1000] [Units: wu] orthographic size while following the player
  float zoomInSize = 6;            // [Limit: 0.1..1000] [Units: wu] size of zoom-in requests
  float zoomOutSize = 14;          // [Limit: 0.1..1000] [Units: wu] size of zoom-out requests (each request sets it)
  float speedFollowCamera = 0.5f;  // [Limit: 0..1000] [Units: wu/s] 0: sits exactly at the offset
  float timeMoveCamera = 0.5f;     // [Limit: 0.01..60] [Units: s] of a glide and of a zoom change
  Ref<Transform> mainTarget;       // the target to come back to, set on the first frame
  std::vector<CamZoomConfig> zoomConfigs;  // queued requests, oldest first
  bool allowZoom = false;          // requests are dropped while false
  RoutineHandle ieWaitZoomLocation;  // the running request sequence, if any
  // [Units: px] [Limit: >= 0] the window's edges the screens cover: left, top, right,
  // bottom. Set by the home screen every frame; all 0 without one.
  glm::vec4 screenInsets{0.0f};

  // The part of the window the screens leave free (pixels, y down); the whole window
  // when the insets leave less than a tenth of it either way.
  ScreenRect FreeArea() const;

  // ---- requests ------------------------------------------------------------------------
  // Shows each place in turn at zoomInSize for timeDelay seconds.
  void ZoomInToTarget(const std::vector<Transform*>& trans, float timeDelay);
  // Shows each place in turn at zoomOutS (which also becomes the size of every zoom-out
  // request still waiting) for timeDelay seconds.
  void ZoomOutToTarget(const std::vector<Transform*>& trans, float timeDelay, float zoomOutS);

  // One follow step toward the target, at most Time::deltaTime * timeFollow units long.
  void MoveCamera(float timeFollow);

  void Start() override;
  void LateUpdate() override;

private:
  void StartSequence();
  Routine WaitZoomLocation();
  void GlideTo(Transform* target);        // switches the target and sets the glide speed
  void ZoomTo(float size);                // tweens both cameras' size
  bool IsAtTarget() const;                // within 0.2 of the target's offset point
  glm::vec3 Goal() const;                 // where the camera stands to frame the target now
};

}  // namespace sf
