#include "game/ui/UIWelcomeBack.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/ui/ElementProcessWelcomeBack.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(UIWelcomeBack, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources),
                   FIELD(isBackable), FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller),
                   FIELD(btClose), FIELD(txtMoney), FIELD(transParent), FIELD(element),
                   FIELD(rowSpacing, Between(0, 1000)));

void UIWelcomeBack::Start() {
  if (btClose) btClose->AddListener([this] {
    UIManager::Instance()->PlaySoundClick();
    Close();
  });
}

void UIWelcomeBack::OnEnable() {
  if (!isInit) {
    isInit = true;
    GameObject* parent = transParent ? transParent->gameObject() : gameObject();
    static const std::vector<MapProcessData> kNone;
    const auto& maps = GameData::staticData.mapProcessStatic ? *GameData::staticData.mapProcessStatic : kNone;
    for (size_t i = 0; i < maps.size(); ++i) {
      GameObject* row = element ? Instantiate(element, parent) : nullptr;
      auto* made = row ? row->GetComponent<ElementProcessWelcomeBack>() : nullptr;
      if (!made) break;  // the template is missing or not a row: said by the loader
      if (auto* rt = row->GetComponent<RectTransform>())
        rt->anchoredPosition = {rt->anchoredPosition.x, -rowSpacing * static_cast<float>(i)};
      row->SetActive(true);
      made->LayoutDefault(static_cast<int>(i), maps[i], this);
      listElementWelcomeBack.emplace_back(made);
    }
  }
  UpdateUIMoney();
  EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_MONEY,
                                                EventListener(this, &UIWelcomeBack::UpdateUIMoney));
}

void UIWelcomeBack::OnDisable() {
  if (EventDispatcher::IsNull()) return;
  EventDispatcher::Instance()->RemoveListener(EventID::UPDATE_MONEY,
                                              EventListener(this, &UIWelcomeBack::UpdateUIMoney));
}

void UIWelcomeBack::UpdateUIMoney() {
  if (txtMoney) txtMoney->text = fmt::format("{}", GameData::userData.money);
}

}  // namespace sf
