#pragma once
// LocationCar: a delivery van spot. A van parks with an order (goods lines, a price and
// a time limit) and counts its time down; the map save file keeps the running order.
// Loading goods and collecting the payment are the vans' own work and come with them.

#include <vector>

#include "game/floor/LocationBase.h"
#include "game/floor/SaveGame.h"

namespace sf {

class LocationCar : public LocationBase {
public:
  SF_COMPONENT(LocationCar)

  float timeRemain = 0;          // seconds the order has left; may run below zero
  int money = 0;                 // what the order pays
  std::vector<TaskSave> tasks;   // the order lines: type, ordered, loaded

  // Parks a van with this order (isZoom: the camera shows it; the vans decide how).
  void InitLocationCar(std::vector<TaskSave> orderTasks, int price, float seconds, bool isZoom);
  // The order lines as saved.
  std::vector<TaskSave> GetTaskSave() const { return tasks; }

  void OnEnable() override {}  // vans never count toward map progress
  void Update() override;
};

}  // namespace sf
