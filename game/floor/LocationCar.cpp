/*
 * Takes over a parked van's order as given and subtracts each frame's time from its seconds;
 * nothing here reacts when they run out.
 */
#include "game/floor/LocationCar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace sf {

REGISTER_COMPONENT(LocationCar, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue));

void LocationCar::InitLocationCar(std::vector<TaskSave> orderTasks, int price, float seconds, bool /*isZoom*/) {
  tasks = std::move(orderTasks);
  money = price;
  timeRemain = seconds;
}

void LocationCar::Update() { timeRemain -= Time::deltaTime; }

}  // namespace sf
