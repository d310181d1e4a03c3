/*
 * Checks that Root resets its bar, fills it over time and asks for the map scene half a second
 * after it starts. The fixture wires Root while its object is inactive and then activates it; the
 * tests advance the clock and read the bar and the active scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/support/MapScenesFixture.h"
#include "game/floor/Corlan.h"
#include "game/presentation/Root.h"

namespace sf::test {
namespace {

class RootTest : public MapScenesTest {
protected:
  Root* root = nullptr;
  Image* bar = nullptr;

  void SetUp() override {
    MapScenesTest::SetUp();
    GameData::userData.mapCurrent = 1;
    bar = GameObject::Create("Bar")->AddComponent<Image>();
    // A value other than zero lets the first test see that Root itself empties the bar.
    bar->fillAmount = 0.7f;
    GameObject* go = engine.CreateObject("Root", nullptr, false);
    root = go->AddComponent<Root>();
    root->imgFill = bar;
    go->SetActive(true);
  }
};

TEST_F(RootTest, TheBarStartsEmptyAndAsksForTheMapHalfASecondIn) {
  Frames();
  EXPECT_LT(bar->fillAmount, 0.01f);
  RunUntil(0.45);
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Loading");
  RunUntil(0.55);
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Map02");  // found the loader itself
}

TEST_F(RootTest, TheBarFillsLinearlyOverTheLoadTimeAndStopsFull) {
  root->corlan = Corlan::Instance();
  root->corlan->nameScene = "NoSuchMap{0}";  // stay on this scene to watch the bar
  RunUntil(1.5);
  // The fill takes 3 seconds, so 1.5 / 3 gives 0.5.
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f);
  RunUntil(4.0);
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_GT(root->count, 1.0f);
}

}  // namespace
}  // namespace sf::test
