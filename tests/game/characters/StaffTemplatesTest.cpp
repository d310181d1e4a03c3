// The hired staff's templates: each wears its look, answers the body triggers the
// characters fire, carries its kind and tag, and has an anchor for every item it can
// carry at the highest stack level.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayerAIController.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class StaffTemplatesTest : public EngineTest {
protected:
  // Points the loader at the game's real asset folder, so the test checks the actual templates and
  // not test copies.
  void SetUp() override { Resources::SetRoot(SHOPFLOOR_ASSET_DIR); }
};

TEST_F(StaffTemplatesTest, EveryWorkerWearsItsLookAndCanCarryAtTheTopLevel) {
  struct Case {
    const char* path;
    const char* tag;
    HumanType kind;
  };
  const Case cases[] = {{"templates/characters/Farmer", "Farmer", HumanType::FARMER},
                        {"templates/characters/Chef", "Chef", HumanType::CHEF},
                        {"templates/characters/ShelfWorker", "Shelves", HumanType::SHELVES},
                        {"templates/characters/CashierWorker", "Casher", HumanType::CASHER}};
  // A worker's capacity at this level is its stackStart plus 3. With a stackStart of 2, for
  // example, the template would need at least five anchors.
  constexpr int kTopStackLevel = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    // On a failed load the reason ends up in why and is printed by the check. The ASSERT checks
    // stop the test before a null would be used.
    TemplateRef t = Resources::Load(c.path, &why);
    ASSERT_TRUE(t) << why;
    GameObject* worker = Instantiate(t);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->tag, c.tag);
    EXPECT_NE(worker->GetComponent<Collider>(), nullptr);
    EXPECT_NE(worker->GetComponent<NavAgent>(), nullptr);
    auto* brain = worker->GetComponent<PlayerAIController>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->humanType, c.kind);
    EXPECT_GE(static_cast<int>(brain->positions.size()), brain->stackStart + kTopStackLevel);
    // The size alone would also pass with empty entries, so each reference has to resolve.
    for (const Ref<Transform>& anchor : brain->positions) EXPECT_TRUE(anchor);
    ASSERT_NE(brain->animator.Get(), nullptr);
    // The names come from the controller and the answer from its animator, so a trigger renamed on
    // one side only is caught.
    for (const std::string& trigger : {brain->animIdleTrigger, brain->animMoveTrigger, brain->animIdleCarryTrigger,
                                       brain->animMoveCarryTrigger})
      EXPECT_TRUE(brain->animator->SetTrigger(trigger)) << trigger;
    engine.Destroy(worker);
  }
}

}  // namespace
}  // namespace sf::test
