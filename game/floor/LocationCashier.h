#pragma once
// LocationCashier: the cashier desk. Customers queue at its spots (spot 0 at the
// counter); while somebody serves (the player, or a hired cashier whose collider is
// tagged "Casher", standing in the desk's trigger) the customer at the counter gets its
// goods packed into a box and pays the price of its list. The payment lands on the desk
// as a pile of money items (one per unit, at most xMax * yMax * zMax shown); the player
// collects the whole amount by standing at the desk.
//
// The desk's money is not saved with the map: every load starts it empty.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "game/floor/LocationBase.h"

namespace sf {

class ItemBox;
class PlayerAIShopingController;

class LocationCashier : public LocationBase {
public:
  SF_COMPONENT(LocationCashier)

  glm::vec3 vStart{0.0f, 0.1f, 0.0f};  // first pile place in tranMoney's space; never zero
  glm::vec3 vRange{0.5f, 0.15f, 0.3f}; // pile spacing along x, y (layers) and z, world units
  int xMax = 3, yMax = 2, zMax = 4;    // [Limit: 1..100 each] pile size in items
  Ref<Transform> tranBox;              // where the box stands while goods are packed
  Ref<Transform> tranMoney;            // the pile's origin
  std::vector<Ref<Transform>> tranLinedUps;  // queue spots; spot 0 is at the counter
  std::vector<Ref<ItemBase>> itemMoneys;     // money items on the pile, in laying order
  std::vector<Ref<GameObject>> cashiers;     // who serves now
  std::vector<Ref<PlayerAIShopingController>> customers;  // the queue, head first
  int curMoney = 0;    // money taken in and not yet collected
  int moneyMax = 0;    // itemMax * MONEY_PER_TURN
  int itemMax = 0;     // money items the pile shows
  Ref<PlayerAIShopingController> customerPaying;  // the customer being served, or none
  RoutineHandle ieWaitBoxItem, ieWaitPaymentMoney, ieWaitTakeMoney;

  // ---- customers -----------------------------------------------------------------------
  // Appends the customer to the queue and answers the spot of its place in it.
  Transform* LineUp(PlayerAIShopingController* customer);
  // Serves the customer if it heads the queue, nobody else is being served and somebody
  // serves the desk (else it waits for a server).
  void Payment(PlayerAIShopingController* customer);
  // A customer switched off while queueing leaves the queue (the others move up).
  void RemoveCustomer(PlayerAIShopingController* customer);
  // A server leaves the counter (one entry of it: one of its colliders left the trigger,
  // or it was switched off inside, which the trigger does not report).
  void RemoveServer(GameObject* who);

  // ---- money ---------------------------------------------------------------------------
  // Takes the payment in and lays one money item per unit, flying from above pos.
  void PaymentMoney(int money, glm::vec3 pos);
  // Credits the desk's whole money to the profile and flies the pile to pos.
  void TakeMoney(glm::vec3 pos);
  // The thief empties the desk (it read curMoney first).
  void ThiefTakeMoney();
  // The next pile place in tranMoney's space, or the zero vector when the pile is full.
  glm::vec3 GetMoneyPosition() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  Routine WaitBoxItem(Ref<PlayerAIShopingController> customer);
  Routine WaitPaymentMoney(int money, glm::vec3 pos);
  Routine WaitTakeMoney(glm::vec3 pos);
  void FlyToPlayer(ItemBase* item, glm::vec3 pos);
  void MoveQueueUp();
  static bool IsServer(Collider& other);
};

}  // namespace sf
