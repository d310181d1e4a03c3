#pragma once
// Small floor scenes for the physics tests: a recorder that writes every trigger contact
// it hears, and builders for triggers, walls and characters.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

// Writes "enter <other object's tag>" / "exit <tag>" for every contact its object hears.
class ContactRecorder : public Component {
public:
  SF_COMPONENT(ContactRecorder)
  std::vector<std::string> heard;
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    heard.push_back("enter " + other.tag());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.tag()); }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

class PhysicsTest : public EngineTest {
protected:
  using Lines = std::vector<std::string>;

  static GameObject* Make(const std::string& name, const std::string& tag, glm::vec3 position) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform()->SetPosition(position);
    return g;
  }
  static Collider* AddBox(GameObject* g, glm::vec2 size, bool isTrigger) {
    auto* c = g->AddComponent<Collider>();
    c->shape = ColliderShape::Box;
    c->size = size;
    c->isTrigger = isTrigger;
    c->Rebuild();
    return c;
  }
  static Collider* AddCircle(GameObject* g, float radius, bool isTrigger) {
    auto* c = g->AddComponent<Collider>();
    c->shape = ColliderShape::Circle;
    c->radius = radius;
    c->isTrigger = isTrigger;
    c->Rebuild();
    return c;
  }
  // A static trigger square tagged "Location", with a recorder.
  static GameObject* Location(glm::vec3 position, float side = 2.0f) {
    GameObject* g = Make("location", "Location", position);
    AddBox(g, glm::vec2(side), true);
    g->AddComponent<ContactRecorder>();
    return g;
  }
  // A dynamic, solid circle of radius 0.5 tagged "Player", with a recorder.
  static GameObject* Character(glm::vec3 position, const std::string& tag = "Player") {
    GameObject* g = Make("character", tag, position);
    AddCircle(g, 0.5f, false);
    g->AddComponent<Rigidbody>()->bodyType = BodyType::Dynamic;
    g->GetComponent<Rigidbody>()->Refresh();
    g->AddComponent<ContactRecorder>();
    return g;
  }
  static Lines Heard(GameObject* g) { return g->GetComponent<ContactRecorder>()->Take(); }
  static float X(GameObject* g) { return g->transform()->position().x; }
  static float Z(GameObject* g) { return g->transform()->position().z; }
};

}  // namespace sf::test
