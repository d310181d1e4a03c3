#pragma once
// AppOpenAdLauncher: shows an app-open ad of the game's own network when the player
// comes back to the game (the application resumes), and at a map's start when the map
// allows it. The first resume of the process shows nothing, and neither does coming
// back from one of the game's own full-screen ads (every show sets isResumeFromAds).
// In developer mode nothing is shown. Lives in the boot scene, survives scene changes.

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace sf {

class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
public:
  SF_COMPONENT(AppOpenAdLauncher)

  int count = 0;  // 0 until the first resume has been seen
  // The application is coming back from one of the game's own full-screen ads.
  static inline bool isResumeFromAds = false;
  // App-open ads on resume are on.
  static inline bool ConfigResumeApp = true;
  bool isAllowedShowAds = false;  // shows are allowed (from a map's start on)

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // Loads the next app-open ad (one load at a time).
  void LoadAd();
  // Shows the loaded app-open ad when shows are allowed and no other ad is up.
  void ShowAdIfAvailable();
  bool IsAdAvailable() const;
};

}  // namespace sf
