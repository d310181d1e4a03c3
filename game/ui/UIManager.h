#pragma once
// UIManager: opens screens by key from their templates under "UI/" ("UI/ui_reward") and
// plays the in-game music. It lives in the boot scene and survives scene changes; a map
// starts only once it exists.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {

class BaseUI;
class Camera;

class UIManager : public Singleton<UIManager> {
public:
  SF_COMPONENT(UIManager)

  static constexpr std::string_view PATH = "UI/";

  Ref<Camera> cameraUI;  // the UI camera of the running map

  // The live manager, or nullptr; never made here.
  static UIManager* Live();

  // Opens the screen of that key; nullptr when no template of that key exists.
  BaseUI* LoadUI(std::string_view key, bool isBackable, bool isPoolingWhenClose);
  // Plays "bgm_03" as music when the sound controller exists.
  void PlayMusicInGame();

  void Awake() override;
};

}  // namespace sf
