// The characters' templates: each wears its look, answers the body triggers the
// characters fire, carries its kind and tag, and has an anchor for every item it can
// carry at its highest stack level (an item taken beyond the anchors would be lost).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayerAIController.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

using StaffTemplatesTest = EngineTest;

// Upgrade levels of the player's backpack, and the most any map's staff table offers.
int PlayerStackLevels() {
  const auto table = Resources::LoadJson("ScripableObjects/PlayerData/PlayerUpgrade");
  return table ? static_cast<int>((*table)["listUpdateStack"].size()) : -1;
}
int StaffStackLevels() {
  int most = -1;
  for (const std::string& map : Resources::ListFiles("ScripableObjects/MapData"))
    if (const auto table = Resources::LoadJson(map))
      for (const auto& work : table->value("dataUpgradeWorks", nlohmann::json::array()))
        most = std::max(most, static_cast<int>(work["listUpdateStack"].size()));
  return most;
}

TEST_F(StaffTemplatesTest, EveryCharacterWearsItsLookAndHasAnAnchorForEachItemAtItsTopLevel) {
  struct Case {
    std::string path;
    const char* tag;
    HumanType kind;
    int levels;  // stack upgrade levels above the template's start
  };
  const int staff = StaffStackLevels();
  ASSERT_GT(staff, 0);
  ASSERT_GT(PlayerStackLevels(), 0);
  std::vector<Case> cases = {{"templates/characters/Player", "Player", HumanType::PLAYER, PlayerStackLevels()},
                             {"templates/characters/Farmer", "Farmer", HumanType::FARMER, staff},
                             {"templates/characters/Chef", "Chef", HumanType::CHEF, staff},
                             {"templates/characters/ShelfWorker", "Shelves", HumanType::SHELVES, staff},
                             {"templates/characters/CashierWorker", "Casher", HumanType::CASHER, staff}};
  for (int k = 0; k < 5; ++k)  // customers carry what they start with
    cases.push_back({"templates/characters/Customer" + std::to_string(k), "Customer", HumanType::CUSTOMER, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    TemplateRef t = Resources::Load(c.path, &why);
    ASSERT_TRUE(t) << why;
    GameObject* character = Instantiate(t);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->tag, c.tag);
    EXPECT_NE(character->GetComponent<Collider>(), nullptr);
    auto* brain = character->GetComponent<PlayerBaseController>();
    ASSERT_NE(brain, nullptr);
    if (dynamic_cast<PlayerAIController*>(brain)) {
      EXPECT_NE(character->GetComponent<NavAgent>(), nullptr);
    }
    EXPECT_EQ(brain->humanType, c.kind);
    EXPECT_GE(static_cast<int>(brain->positions.size()), brain->stackStart + c.levels);
    for (const Ref<Transform>& anchor : brain->positions) EXPECT_TRUE(anchor);
    ASSERT_NE(brain->animator.Get(), nullptr);
    for (const std::string& trigger : {brain->animIdleTrigger, brain->animMoveTrigger, brain->animIdleCarryTrigger,
                                       brain->animMoveCarryTrigger})
      EXPECT_TRUE(brain->animator->SetTrigger(trigger)) << trigger;
    engine.Destroy(character);
  }
}

}  // namespace
}  // namespace sf::test
