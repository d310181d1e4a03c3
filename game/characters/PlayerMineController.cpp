#include "game/characters/PlayerMineController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/TutorialHooks.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf {

REGISTER_COMPONENT(PlayerMineController, SF_PLAYER_BASE_FIELDS, FIELD(objModelCatchThief),
                   FIELD(transPosCatchThief), FIELD(transUIMax), FIELD(triggerAnimCatchThief),
                   FIELD(objHandsFull), FIELD(transTrashArrow));

namespace {
constexpr float kTurnDegreesPerSecond = 360.0f;
constexpr float kTrashArrowNear = 2.0f;  // world units: at the bin the arrow goes
constexpr double kWhereLogSeconds = 0.1;

void Sound(std::string_view name) {
  if (SoundController* s = SoundController::Live()) s->PlaySound(name);
}
void Vibrate() {
  if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
}
bool IsBoosted() { return GameData::userData.timeBonusSpeedUser > 0; }

// The main camera's heading: the yaw of where it looks, on the floor plane (radians,
// 0 when it looks along +z).
float MineCameraYaw() {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  glm::vec3 f = cam->transform()->forward();
  if (std::abs(f.x) + std::abs(f.z) < 1e-4f) f = cam->transform()->up();  // straight down
  return std::atan2(f.x, f.z);
}
float YawOf(const glm::vec3& v) { return std::atan2(v.x, v.z); }
}  // namespace

// ---- life cycle --------------------------------------------------------------------------

void PlayerMineController::Init() {
  PlayerBaseController::Init();
  joystick = &Engine::Current().System<Input>();
  LoadStats();
}

// Runs at Init and again on UPDATE_STACK_PLAYER. With stackStart 3 and levelStack 2 the player may
// carry 5 items.
void PlayerMineController::LoadStats() {
  speed = speedStart;
  curentMax = stackStart + GameData::userData.levelStack;
}

void PlayerMineController::OnEnable() {
  stateCurrent = StatePlayer::NORMAL;
  // Kept in a member because OnDisable must pass an equal listener for RemoveListener to find this
  // registration.
  stackListener = EventListener(this, &PlayerMineController::OnStackUpgraded);
  EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_STACK_PLAYER, stackListener);
  if (objModelCatchThief) objModelCatchThief->SetActive(false);
}

void PlayerMineController::OnDisable() {
  // Reads s_instance directly, since Instance() would create a new bus when the old one is already
  // gone during teardown.
  if (EventDispatcher* bus = EventDispatcher::s_instance.Get())
    bus->RemoveListener(EventID::UPDATE_STACK_PLAYER, stackListener);
}

void PlayerMineController::OnStackUpgraded() { LoadStats(); }

void PlayerMineController::Start() {
  if (!isInit && !GamePlayController::Live()) Init();
}

void PlayerMineController::Update() {
  if (!isInit) return;
  if (Log::isEnabled() && Time::time >= nextWhereLog) {
    // With --log, where the player stands and what it holds, ten times a second: a
    // script that plays the game from outside steers by it.
    nextWhereLog = Time::time + kWhereLogSeconds;
    const glm::vec3 at = transform()->position();
    const auto carried = std::count_if(items.begin(), items.end(), [](const Ref<ItemBase>& i) { return bool(i); });
    Log::Debug("player at ({:.2f}, {:.2f}) money {} carrying {}/{}", at.x, at.z, GameData::userData.money, carried,
               curentMax);
  }
  if (objHandsFull && objHandsFull->activeSelf()) PointToTrash();
  if (stateCurrent == StatePlayer::NORMAL) UpdateStateNormal();
  else if (stateCurrent == StatePlayer::CATCH_THIEF) UpdateStateCatchThief();
}

void PlayerMineController::FixedUpdate() {
  if (!isInit) return;
  if (stateCurrent == StatePlayer::NORMAL) Move();
  else if (stateCurrent == StatePlayer::CATCH_THIEF) MoveCatchThief();
}

// ---- movement ----------------------------------------------------------------------------

void PlayerMineController::Move() {
  const glm::vec2 axes = joystick ? joystick->axes() : glm::vec2(0.0f);
  if (axes.x != 0 || axes.y != 0) {
    isMoving = true;
    PlayAnimMove();
    UpdateMove(axes.y, axes.x);
  } else {
    PlayAnimIdle();
    isMoving = false;
  }
}

// Leaves the animation and isMoving alone, so the chase animation started in StartStateCatchThief
// is not replaced by the walk or idle one.
void PlayerMineController::MoveCatchThief() {
  const glm::vec2 axes = joystick ? joystick->axes() : glm::vec2(0.0f);
  if (axes.x != 0 || axes.y != 0) UpdateMove(axes.y, axes.x);
}

void PlayerMineController::PlayAnimMove() {
  PlayerBaseController::PlayAnimMove();
  SetAnimSpeed(currentSpeed / GameConfig::speedAnimDefault);
}

void PlayerMineController::UpdateMove(float vertical, float horizontal) {
  const float yaw = MineCameraYaw();
  const float c = std::cos(yaw), s = std::sin(yaw);
  const glm::vec3 direction{horizontal * c + vertical * s, 0.0f, -horizontal * s + vertical * c};
  const bool isBoost = IsBoosted();
  currentSpeed = speed + (isBoost ? speedBonusWithBooter : 0.0f);
  const float step = Time::inFixedStep ? Time::fixedDeltaTime : Time::deltaTime;
  if (CharacterMover* mover = charactor.Get()) mover->Move(direction * step * currentSpeed);
  if (objFxBooster) objFxBooster->SetActive(isBoost);

  // Turn toward the walk, at most 360 degrees a second.
  if (glm::length(direction) > 1e-5f) {
    const float have = YawOf(transform()->forward());
    float turn = YawOf(direction) - have;
    while (turn > glm::pi<float>()) turn -= glm::two_pi<float>();
    while (turn < -glm::pi<float>()) turn += glm::two_pi<float>();
    const float most = glm::radians(kTurnDegreesPerSecond) * step;
    turn = std::clamp(turn, -most, most);
    transform()->SetRotation(glm::angleAxis(have + turn, glm::vec3(0, 1, 0)));
  }
  tempVector3 = transform()->position();
  tempVector3.y = 0;
  transform()->SetPosition(tempVector3);
}

// ---- trading -----------------------------------------------------------------------------

void PlayerMineController::UpdateStateNormal() {
  // Away from locations the timer stands still, so time left from the last visit still has to run
  // out at the next.
  if (locations.empty()) return;
  timeCount -= Time::deltaTime;
  if (timeCount > 0) return;
  // Restarts from the full interval instead of adding to the remainder, so a long frame yields one
  // trade, not several.
  timeCount = timeRequest;
  UpdateLocationAction();
}

void PlayerMineController::UpdateLocationAction() {
  // A trade may change the list (a van closing removes itself): walk a copy.
  const std::vector<Ref<LocationBase>> touching = locations;
  for (const Ref<LocationBase>& ref : touching) {
    LocationBase* location = ref.Get();
    if (!location) continue;
    switch (location->_locationType) {
      case LocationType::CASHIER: UpdateLocationCashier(location); break;
      case LocationType::SHELVES: UpdateLocationShelves(location); break;
      case LocationType::MACHINE: UpdateLocationMachine(location); break;
      case LocationType::TRASH: UpdateLocationTrash(location); break;
      case LocationType::CAR: UpdateLocationCar(location); break;
      default: break;  // those locations handle the player themselves
    }
  }
}

void PlayerMineController::UpdateLocationCashier(LocationBase* location) {
  TutorialHooks::playerDid(TutorialHooks::kStepTakeMoney);
  if (auto* cashier = dynamic_cast<LocationCashier*>(location)) cashier->TakeMoney(transform()->position());
}

void PlayerMineController::UpdateLocationShelves(LocationBase* location) {
  if (GiveNeededItems(location)) TutorialHooks::playerDid(TutorialHooks::kStepFillShelf);
}

void PlayerMineController::UpdateLocationMachine(LocationBase* location) {
  auto* machine = dynamic_cast<LocationMachine*>(location);
  if (machine && machine->isCheckPushPop && machine->posMaterialCenter && machine->posProductCenter) {
    // Nearer the input side the player only loads; nearer the output side it also unloads.
    const glm::vec3 at = transform()->position();
    const float toMaterial = glm::length(at - machine->posMaterialCenter->position());
    const float toProduct = glm::length(at - machine->posProductCenter->position());
    // Loading first can free a slot for a product in the same beat. At 1.0 from the input and 2.5
    // from the output the player only loads; equal distances also only load.
    PushItemIntoMachine(location);
    if (toMaterial > toProduct) PopItemFromMachine(location);
    return;
  }
  PushItemIntoMachine(location);
  PopItemFromMachine(location);
}

void PlayerMineController::PushItemIntoMachine(LocationBase* location) { GiveNeededItems(location); }

bool PlayerMineController::GiveNeededItems(LocationBase* location) {
  bool isGiven = false;
  for (ItemType type : location->GetNeedItems()) {
    ItemBase* item = PopItem(type);
    if (!item) continue;
    Sound("sfx_dropItem");
    Vibrate();
    location->PushItem(item);
    isGiven = true;
  }
  return isGiven;
}

void PlayerMineController::PopItemFromMachine(LocationBase* location) {
  if (IsFullStack()) {
    ShowFullMarker();
    return;
  }
  ItemBase* product = location->PopItem();
  if (!product) return;
  Sound("sfx_pickItem");
  Vibrate();
  PlayerBaseController::PushItem(product, Callback{});
  TutorialHooks::playerDid(TutorialHooks::kStepTakeProduct);
}

void PlayerMineController::UpdateLocationTrash(LocationBase* location) {
  ItemBase* item = PlayerBaseController::PopItem();
  if (!item) return;
  Sound("sfx_dropItem");
  Vibrate();
  location->PushItem(item);
}

void PlayerMineController::UpdateLocationCar(LocationBase* location) {
  for (ItemType type : location->GetNeedItems()) {
    ItemBase* item = PopItem(type);
    if (!item) continue;
    location->PushItem(item);
    // One delivery per beat, unlike shelves and machines, which get one item per requested type.
    return;
  }
}

bool PlayerMineController::IsHaveItem(const std::vector<ItemType>& itemTypes) const {
  for (const Ref<ItemBase>& item : items)
    if (item && std::find(itemTypes.begin(), itemTypes.end(), item->_itemType) != itemTypes.end()) return true;
  return false;
}

ItemBase* PlayerMineController::PopItem(ItemType iType) {
  // Done even if the pop finds nothing; if the stack is still full, the next refused pickup shows
  // the marker again.
  HideFullMarker();
  return PlayerBaseController::PopItem(iType);
}

void PlayerMineController::ShowFullMarker() {
  if (!transUIMax) return;
  const int index = GetIndexEmpty();
  // Without a free anchor above the stack the marker goes on top of the last one.
  const int at = index >= 0 ? index : static_cast<int>(positions.size()) - 1;
  if (at < 0 || at >= static_cast<int>(positions.size()) || !positions[at]) return;
  transUIMax->SetParent(positions[at].Get(), false);
  transUIMax->SetLocalPosition(glm::vec3(0.0f));
  transUIMax->gameObject()->SetActive(true);
  if (objHandsFull) objHandsFull->SetActive(true);
  PointToTrash();
}

void PlayerMineController::HideFullMarker() {
  if (objHandsFull) objHandsFull->SetActive(false);
  if (transTrashArrow) transTrashArrow->gameObject()->SetActive(false);
  if (!transUIMax) return;
  transUIMax->SetParent(transform(), true);
  transUIMax->gameObject()->SetActive(false);
}

void PlayerMineController::PointToTrash() {
  Transform* arrow = transTrashArrow.Get();
  if (!arrow) return;
  const GamePlayController* map = GamePlayController::Live();
  const glm::vec3 at = transform()->position();
  const LocationBase* trash = map ? map->GetLocationNearestByType(LocationType::TRASH, at) : nullptr;
  glm::vec3 way = trash ? trash->transform()->position() - at : glm::vec3(0.0f);
  way.y = 0;
  // Nothing to point at: no bin on the floor yet, or the player is at it.
  const bool isShown = trash && glm::length(way) > kTrashArrowNear;
  arrow->gameObject()->SetActive(isShown);
  if (isShown) arrow->SetEulerAngles({0.0f, glm::degrees(std::atan2(way.x, way.z)), 0.0f});
}

// ---- chase -------------------------------------------------------------------------------

void PlayerMineController::SetAnchorsScale(float scale) {
  // Scaling the anchors hides the goods without touching items, so the same stack reappears at
  // scale 1.
  for (const Ref<Transform>& anchor : positions)
    if (anchor) anchor->SetLocalScale(glm::vec3(scale));
}

void PlayerMineController::StartStateCatchThief() {
  // IDLE holds while the chase is set up; CATCH_THIEF is set last, once the goods are hidden and
  // the model is on.
  stateCurrent = StatePlayer::IDLE;
  SetAnchorsScale(0);
  PlayAnim(triggerAnimCatchThief);
  if (objModelCatchThief) objModelCatchThief->SetActive(true);
  stateCurrent = StatePlayer::CATCH_THIEF;
}

void PlayerMineController::WaitEndStateThief() { stateCurrent = StatePlayer::IDLE; }

void PlayerMineController::EndStateCatchThief() {
  SetAnchorsScale(1);
  if (objModelCatchThief) objModelCatchThief->SetActive(false);
  PlayAnimIdle();
  stateCurrent = StatePlayer::NORMAL;
}

}  // namespace sf
