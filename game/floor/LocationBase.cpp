#include "game/floor/LocationBase.h"

#include <charconv>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(LocationBase, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue));

void LocationBase::OnEnable() { AddProcessOpenMap(); }

void LocationBase::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(GameConfig::TAG_PLAYER)) CapetScale(true);
}

void LocationBase::OnTriggerExit(Collider& other) {
  if (other.CompareTag(GameConfig::TAG_PLAYER)) CapetScale(false);
}

void LocationBase::CapetScale(bool scaleUp) {
  GameObject* carpet = goCarpet.Get();
  if (!carpet) return;
  Transform* pad = carpet->transform();
  if (!isCarpetScaleKnown) {
    carpetRestScale = pad->localScale();
    isCarpetScaleKnown = true;
  }
  Tween::KillAll(carpet);
  Tween::Scale(pad, scaleUp ? carpetRestScale * kCarpetUp : carpetRestScale, kCarpetSeconds);
}

int LocationBase::IndexFromName(std::string_view objectName) {
  const size_t underscore = objectName.find('_');
  if (underscore == std::string_view::npos) return -1;
  const std::string_view digits = objectName.substr(0, underscore);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole prefix must be a number that fits an int: "12_Shelf" gives 12, while "3a_Shelf"
  // stops at the a and "_Shelf" has no digits, so both give -1.
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  return value;
}

void LocationBase::AddProcessOpenMap() {
  switch (_locationType) {
    case LocationType::BUILD:
    case LocationType::TRASH:
    case LocationType::ATM:
    case LocationType::CAR:
      return;
    default:
      break;
  }
  const int index = IndexFromName(name());
  if (index == -1) return;
  GameData* data = GameData::Live();
  if (!data) return;  // a floor without the game state (a viewer scene) counts nothing
  data->AddProcessOpenMap(GameData::userData.mapCurrent, index, this);
}

glm::vec3 LocationBase::GetPosQueue() const {
  Transform* spot = GetTransQueue();
  return spot ? spot->position() : glm::vec3(0.0f);
}

Transform* LocationBase::GetTransQueue() const {
  if (listTransQueue.empty()) return nullptr;
  // Each call draws anew, so GetPosQueue and GetTransQueue may answer different spots; keep the
  // transform if both are needed.
  const int k = Random::Range(0, static_cast<int>(listTransQueue.size()));
  return listTransQueue[static_cast<size_t>(k)].Get();
}

}  // namespace sf
