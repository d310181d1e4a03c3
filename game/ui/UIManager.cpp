#include "game/ui/UIManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/services/SoundController.h"
#include "game/ui/BaseUI.h"

namespace sf {

REGISTER_COMPONENT(UIManager, FIELD(cameraUI));

UIManager* UIManager::Live() {
  if (instance) return instance.Get();
  if (UIManager* found = FindObjectOfType<UIManager>()) {
    instance = found;
    return found;
  }
  return nullptr;
}

void UIManager::Awake() { DontDestroyOnLoad(gameObject()); }

BaseUI* UIManager::LoadUI(std::string_view key, bool isBackable, bool isPoolingWhenClose) {
  const std::string path = std::string(PATH) + std::string(key);
  TemplateRef screen = Resources::Load(path);
  if (!screen) {
    Log::Info("No screen \"{}\" to open", key);
    return nullptr;
  }
  GameObject* copy = Instantiate(screen);
  BaseUI* ui = copy ? copy->GetComponent<BaseUI>() : nullptr;
  if (!ui) {
    Log::Warning("The screen template {} has no screen on it", path);
    if (copy) Destroy(copy);
    return nullptr;
  }
  ui->isBackable = isBackable;
  ui->isPoolingWhenClose = isPoolingWhenClose;
  ui->Init();
  return ui;
}

void UIManager::PlayMusicInGame() {
  if (SoundController* sounds = SoundController::Instance()) sounds->PlayMusic("bgm_03");
}

}  // namespace sf
