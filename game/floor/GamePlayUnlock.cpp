// Building on the map: a paid (or watched) build spot becomes its location.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "game/characters/CameraFollow.h"
#include "game/core/GameConfig.h"
#include "game/core/ScreenHooks.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "game/services/MediationAds.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf {

namespace {

// Both zooms of UnlockLocation hand this to the camera. The size below goes with zooming out only.
constexpr float kZoomDelaySeconds = 2.0f;
constexpr float kZoomOutSize = 14.0f;

}  // namespace

void GamePlayController::UnlockLocation(LocationBuild* build) {
  if (!build) return;
  GameObject* result = build->goResult.Get();
  if (result) result->SetActive(true);  // its own enabling step starts it and reports progress
  build->gameObject()->SetActive(false);
  RefreshFloorLater();  // the new location's body stands in the customers' way

  int index = -1;
  for (size_t i = 0; i < _locations.size(); ++i)
    if (result && _locations[i] && _locations[i]->gameObject() == result) {
      index = static_cast<int>(i);
      break;
    }
  if (index >= 0 && size_t(index) < _mapConfig.locations.size()) {
    const MapLocation& design = _mapConfig.locations[size_t(index)];
    AddProductItemStack(design.productUnlock);

    std::vector<Transform*> revealed;
    for (int x : design.locationUnlocks) {
      if (x < 0 || size_t(x) >= _builds.size()) {
        Log::Warning("{}: location {} unlocks {}, which is not on the map", name(), index, x);
        continue;
      }
      const bool isBuilt = size_t(x) < _locations.size() && _locations[size_t(x)] &&
                           _locations[size_t(x)]->gameObject()->activeSelf();
      LocationBuild* next = _builds[size_t(x)].Get();
      if (isBuilt || !next) continue;
      next->gameObject()->SetActive(true);
      revealed.push_back(next->transform());
    }

    if (design.activeCustomer > 0) {
      countCustomer += design.activeCustomer;
      for (int k = 0; k < countCustomer && size_t(k) < _playerShopings.size(); ++k) {
        GameObject* customer = _playerShopings[size_t(k)].Get();
        if (customer && !customer->activeSelf()) customer->SetActive(true);
      }
    }

    if (CameraFollow* camera = cameraFollow.Get()) {
      LocationBase* built = _locations[size_t(index)].Get();
      if (built && built->_locationType == LocationType::MAP)
        camera->ZoomOutToTarget({built->transform()}, kZoomDelaySeconds, kZoomOutSize);
      if (!revealed.empty()) {
        if (design.zoomAction == TypeZoom::ZOOMOUT) camera->ZoomOutToTarget(revealed, kZoomDelaySeconds, kZoomOutSize);
        else if (design.zoomAction == TypeZoom::ZOOMIN) camera->ZoomInToTarget(revealed, kZoomDelaySeconds);
      }
    }

    if (index == _mapConfig.indexCarActive) NextCar(GameConfig::CAR_TIME_ACTIVE_FIRST);
    if (index == _mapConfig.indexThiefActive) NextThief(GameConfig::THIEF_TIME_ACTIVE_FIRST);
  }
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_buildUnlocked");
  if (VibrationController* haptics = VibrationController::Live()) haptics->VibrateOne();
  // The build is kept at once: the map, then the profile that paid for it.
  SaveProgress();
}

void GamePlayController::RefreshFloorLater() {
  if (isFloorRefreshPending) return;
  isFloorRefreshPending = true;
  Ref<GamePlayController> self(this);
  Engine::Current().AtEndOfFrame([self] {
    if (!self) return;
    // Cleared before the rebuild, so a request made from then on queues a new one.
    self->isFloorRefreshPending = false;
    if (NavSurface* floor = NavSurface::Find()) floor->Rebuild();
  });
}

void GamePlayController::BuildAdsUnlock(LocationBuild* build) {
  buildAdsUnlock = build;
  Ref<GamePlayController> self(this);
  MediationAds::Instance()->ShowRewardedVideoAd(GameConfig::BUILD_UNLOCK, [self](ShowResultADS result) {
    if (!self) return;
    Ref<LocationBuild> spot = self->buildAdsUnlock;
    self->buildAdsUnlock.Reset();
    if (result == ShowResultADS::Finished) {
      if (spot) spot->BuildNewPosition();
      return;
    }
    ScreenHooks::toast(GameConfig::ERROR_VIDEO);
  });
}

}  // namespace sf
