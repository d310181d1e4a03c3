#pragma once
// Engine test whose asset root is the small data folder of the assets tests.

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AssetProbe.h"
#include "engine/assets/ObjectLoader.h"
#include "engine/assets/Resources.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class AssetsTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(SHOPFLOOR_TEST_DIR "/data/assets");
    AssetProbe::journal.clear();
  }

  // Number of live objects that are not on their way out.
  size_t LiveObjects() const {
    size_t n = 0;
    for (GameObject* g : engine.objects())
      if (g && !g->isDestroying()) ++n;
    return n;
  }
  static AssetProbe* Probe(GameObject* g) { return g ? g->GetComponent<AssetProbe>() : nullptr; }
  static GameObject* Child(GameObject* g, const char* path) {
    Transform* t = g ? g->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
};

}  // namespace sf::test
