#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/CameraFollow.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// A camera 10 up and 10 back of a player at the origin; places to show stand around.
class CameraFollowTest : public EngineTest {
protected:
  Transform* player = nullptr;
  Camera* cam = nullptr;
  Camera* camui = nullptr;
  CameraFollow* follow = nullptr;
  const glm::vec3 offset{0, 10, -10};

  void SetUp() override {
    EngineTest::SetUp();
    player = GameObject::Create("Player")->transform();
    GameObject* camObject = GameObject::Create("MainCamera");
    cam = camObject->AddComponent<Camera>();
    camui = GameObject::Create("UiCamera")->AddComponent<Camera>();
    camui->depth = 1;
    camObject->transform()->SetPosition(offset);
    follow = camObject->AddComponent<CameraFollow>();
    follow->cam = cam;
    follow->camui = camui;
    follow->transTarget = player;
    follow->distance = offset;
    follow->allowZoom = true;
    Frames(1);
  }

  Transform* Place(const char* name, glm::vec3 at) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(at);
    return t;
  }
  glm::vec3 CameraAt() const { return follow->transform()->position(); }
  // Seconds from now until the camera sits within 0.2 of the place's offset point.
  double ArrivalAt(Transform* place, double limit) {
    const double start = Time::time;
    // The distance is checked before any frame runs, so a camera already there gives 0. Elapsed
    // time cannot be negative, which leaves -1 free to mean the limit passed.
    while (glm::length(place->position() + offset - CameraAt()) >= 0.2f) {
      if (Time::time - start > limit) return -1;
      Frames(1);
    }
    return Time::time - start;
  }
};

TEST_F(CameraFollowTest, ThreeHiredStaffAreShownInListOrderAtZoomInSizeThenThePlayerAgain) {
  Transform* a = Place("A", {8, 0, 0});
  Transform* b = Place("B", {8, 0, 8});
  Transform* c = Place("C", {0, 0, 8});
  follow->ZoomInToTarget({a, b, c}, 2.0f);
  EXPECT_EQ(follow->zoomConfigs.size(), 3u);

  for (Transform* place : {a, b, c}) {
    const double glide = ArrivalAt(place, 2.0);
    ASSERT_GE(glide, 0) << place->name();
    EXPECT_NEAR(glide, 0.5, 0.1) << place->name();  // a still place is reached in timeMoveCamera
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
    EXPECT_FLOAT_EQ(camui->orthographicSize, 6.0f);
    // The hold: the camera stays on the place for its 2 s.
    RunUntil(Time::time + 1.9);
    EXPECT_LT(glm::length(place->position() + offset - CameraAt()), 0.2f) << place->name();
    // 1.9 + 0.15 s just outlasts the 2 s hold, so the next ArrivalAt starts timing close to the
    // start of the next glide; the 0.1 tolerance absorbs the rest.
    RunUntil(Time::time + 0.15);
  }
  ASSERT_GE(ArrivalAt(player, 2.0), 0);
  // ArrivalAt returns while the camera may still be 0.2 short of the player, so the end state is
  // read two frames later.
  Frames(2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10.0f);
  EXPECT_FLOAT_EQ(camui->orthographicSize, 10.0f);
  EXPECT_FALSE(follow->ieWaitZoomLocation.isRunning());
  EXPECT_EQ(follow->speedFollowCamera, 0.0f);

  // From now on the camera no longer lags behind the player.
  player->SetPosition({3, 0, 4});
  Frames(1);
  EXPECT_EQ(CameraAt(), glm::vec3(3, 0, 4) + offset);
}

TEST_F(CameraFollowTest, BeforeAnySequenceTheCameraLagsAtItsTemplateSpeed) {
  player->SetPosition({5, 0, 0});
  Frames(60);
  // 0.5 units a second for one second.
  EXPECT_NEAR(CameraAt().x, 0.5f, 0.02f);
}

TEST_F(CameraFollowTest, RequestsWhileZoomIsNotAllowedAreDroppedNotDelayed) {
  follow->allowZoom = false;
  follow->ZoomInToTarget({Place("A", {8, 0, 0})}, 2.0f);
  follow->ZoomOutToTarget({Place("B", {0, 0, 8})}, 2.0f, 40.0f);
  EXPECT_TRUE(follow->zoomConfigs.empty());
  EXPECT_FLOAT_EQ(follow->zoomOutSize, 14.0f);
  follow->allowZoom = true;
  // This is an absolute game time, long enough for a request that had been kept to start showing.
  RunUntil(3.0);
  EXPECT_FALSE(follow->ieWaitZoomLocation.isRunning());
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10.0f);
}

TEST_F(CameraFollowTest, ALaterZoomOutSizeAppliesToWaitingZoomOutsButNotToTheOneShown) {
  Transform* shown = Place("Shown", {8, 0, 0});
  Transform* waiting = Place("Waiting", {0, 0, 8});
  Transform* last = Place("Last", {-8, 0, 0});
  follow->ZoomOutToTarget({shown}, 2.0f, 12.0f);
  ASSERT_GE(ArrivalAt(shown, 2.0), 0);
  follow->ZoomOutToTarget({waiting}, 2.0f, 14.0f);
  follow->ZoomOutToTarget({last}, 2.0f, 40.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12.0f);  // the one already shown keeps its size
  // The limit is 4 s because the rest of the previous 2 s hold passes before this glide begins.
  // The place was requested at 14 but appears at 40, the size given by the latest request.
  ASSERT_GE(ArrivalAt(waiting, 4.0), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 40.0f);
  ASSERT_GE(ArrivalAt(last, 4.0), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 40.0f);
}

TEST_F(CameraFollowTest, ARequestDuringTheReturnIsShownRightAfterTheCameraReachesThePlayer) {
  Transform* first = Place("First", {10, 0, 0});
  Transform* second = Place("Second", {-10, 0, 0});
  follow->ZoomInToTarget({first}, 0.5f);
  ASSERT_GE(ArrivalAt(first, 2.0), 0);
  // 0.6 s outlasts the 0.5 s hold but not the glide back, so the next request arrives while the
  // camera is still on its way to the player.
  RunUntil(Time::time + 0.6);  // the hold is over: returning
  EXPECT_EQ(follow->transTarget.Get(), player);
  follow->ZoomInToTarget({second}, 0.5f);

  bool reachedPlayer = false;
  // Second lies on the far side of the player, so a direct glide there would pass the player too.
  // Stopping once the target changes counts only a visit made before that.
  for (int i = 0; i < 120 && follow->transTarget.Get() != second; ++i) {
    if (glm::length(player->position() + offset - CameraAt()) < 0.2f) reachedPlayer = true;
    Frames(1);
  }
  EXPECT_TRUE(reachedPlayer);
  ASSERT_EQ(follow->transTarget.Get(), second);
  ASSERT_GE(ArrivalAt(second, 2.0), 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
}

TEST_F(CameraFollowTest, AMovingPlaceIsFollowedAtTheGlideSpeed) {
  Transform* thief = Place("Thief", {5, 0, 0});
  follow->ZoomInToTarget({thief}, 1.0f);
  Frames(2);
  const float glide = follow->speedFollowCamera;
  EXPECT_NEAR(glide, 10.0f, 0.01f);  // 5 units in 0.5 s
  // The thief runs away slower than the glide: the camera still catches up.
  for (int i = 0; i < 50; ++i) {
    // 0.05 a frame is 3 units a second against the glide's 10, so the 5-unit gap closes at 7 a
    // second, in about 0.7 s; 50 frames last about 0.83 s.
    thief->SetPosition(thief->position() + glm::vec3(0.05f, 0, 0));
    Frames(1);
  }
  EXPECT_LT(glm::length(thief->position() + offset - CameraAt()), 0.2f);
}

TEST_F(CameraFollowTest, DestroyingTheCameraStopsItsSequence) {
  follow->ZoomInToTarget({Place("A", {8, 0, 0})}, 2.0f);
  Frames(2);
  ASSERT_TRUE(follow->ieWaitZoomLocation.isRunning());
  // The handle is copied because the follower holding the original is destroyed before the check.
  RoutineHandle handle = follow->ieWaitZoomLocation;
  Destroy(follow->gameObject());
  Frames(2);
  EXPECT_FALSE(handle.isRunning());
}

}  // namespace
}  // namespace sf::test
