#pragma once
// Characters on a small floor: the floor's item pools and flight parent, plus builders
// for a character with a stack of anchors, a test location that records what it is
// given, and the scripted movement axes.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerMineController.h"
#include "game/floor/LocationBase.h"
#include "tests/support/FloorFixture.h"

namespace sf::test {

// A location that takes the listed goods types and keeps what it is given.
class SinkLocation : public LocationBase {
public:
  SF_COMPONENT(SinkLocation)
  std::vector<ItemType> needs;
  std::vector<Ref<ItemBase>> received;
  std::vector<double> receivedAt;
  std::vector<ItemType> GetNeedItems() override { return needs; }
  void PushItem(ItemBase* item) override {
    received.push_back(item);
    receivedAt.push_back(Time::time);
  }
};

class CharacterTest : public FloorTest {
protected:
  // A character object with `anchors` stack anchors 0.3 apart upward, capacity max.
  template <class T>
  T* Character(const char* name, int anchors, int max, glm::vec3 at = glm::vec3(0)) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    T* c = g->AddComponent<T>();
    GameObject* stack = GameObject::Create("Stack", g);
    stack->transform()->SetLocalPosition({0, 1, 0.5f});
    for (int k = 0; k < anchors; ++k)
      c->positions.push_back(Point("Anchor", glm::vec3(0, 0.3f * float(k), 0), stack));
    c->stackStart = max;
    return c;
  }

  // The player: a solid circle tagged "Player" with a character mover.
  PlayerMineController* Player(glm::vec3 at, int anchors = 6, int max = 5) {
    auto* p = Character<PlayerMineController>("Player", anchors, max, at);
    GameObject* g = p->gameObject();
    g->tag = "Player";
    auto* body = g->AddComponent<Collider>();
    body->shape = ColliderShape::Circle;
    body->radius = 0.4f;
    body->Rebuild();
    p->charactor = g->AddComponent<CharacterMover>();
    p->speedStart = 4;
    p->Init();
    return p;
  }

  // A location of the kind with a square trigger tagged "Location" (and a solid core).
  template <class T = SinkLocation>
  T* Place(LocationType type, glm::vec3 at, float trigger = 3, float solid = 0) {
    GameObject* g = GameObject::Create("Place");
    g->transform()->SetPosition(at);
    g->tag = "Location";
    T* l = g->AddComponent<T>();
    l->_locationType = type;
    auto* t = g->AddComponent<Collider>();
    t->isTrigger = true;
    t->size = glm::vec2(trigger);
    t->Rebuild();
    if (solid > 0) {
      GameObject* core = GameObject::Create("Core", g);
      auto* c = core->AddComponent<Collider>();
      c->size = glm::vec2(solid);
      c->Rebuild();
    }
    return l;
  }

  ItemBase* Goods(ItemType type, glm::vec3 at = glm::vec3(0)) {
    ItemBase* item = items->BorrowItem(type);
    item->transform()->SetPosition(at);
    item->gameObject()->SetActive(true);
    return item;
  }

  void Stick(glm::vec2 axes) { engine.System<Input>().GamepadStick(axes); }
};

}  // namespace sf::test
