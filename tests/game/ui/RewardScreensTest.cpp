#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "game/core/GameConfig.h"
#include "game/floor/Corlan.h"
#include "game/services/MediationAds.h"
#include "game/ui/ElementProcessWelcomeBack.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIShop.h"
#include "game/ui/UIWelcomeBack.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

// An ad facade that holds each rewarded request until the test answers it.
class HeldAds : public MediationAds {
public:
  SF_COMPONENT(HeldAds)
  std::vector<std::string> placements;
  std::vector<AdCallback> held;
  void ShowRewardedVideoAd(std::string_view placement, AdCallback callback) override {
    placements.emplace_back(placement);
    held.push_back(std::move(callback));
  }
  void Answer(ShowResultADS r) {
    ASSERT_FALSE(held.empty());
    AdCallback c = std::move(held.front());
    held.erase(held.begin());
    if (c) c(r);
  }
};

class RewardScreensTest : public ScreensTest {
protected:
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(LocalTime(2026, 3, 5, 12));
  HeldAds* ads = nullptr;

  void BeforeGameData() override { Clock::Install(clock); }
  void SetUp() override {
    ScreensTest::SetUp();
    ads = GameObject::Create("Ads")->AddComponent<HeldAds>();
    MediationAds::instance = ads;
  }
  template <class T>
  T* Open(std::string_view key) {
    auto* screen = dynamic_cast<T*>(manager->LoadUI(key));
    RunFor(0.4);  // the open animation
    return screen;
  }
  void CloseAll() {
    const std::vector<Ref<BaseUI>> open = manager->activeUIs;
    for (const Ref<BaseUI>& screen : open)
      if (screen) screen->Close();
    RunFor(0.6);
  }
  std::string Toast() const { return manager->toast && IsShown(manager->toast.Get()) ? TextOf(manager->toast->textContent) : ""; }
};

// ---- the shop ---------------------------------------------------------------------------

TEST_F(RewardScreensTest, ShopPaysItsDailyGiftsOnlyForFinishedVideosAndNeverShowsANegativeCount) {
  GameData::userData.money = 0;
  GameData::userData.numberReceiveVideoDailyGift = 3;
  UIShop* shop = Open<UIShop>(UIKey::SHOP);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TextOf(shop->txtQuantityVideo), "2");

  Click(shop->btFreeDailyOffer.Get());
  EXPECT_EQ(GameData::userData.money, 100);
  EXPECT_FALSE(IsShown(shop->btFreeDailyOffer));

  Click(shop->btVideoDailyOffer.Get());
  ASSERT_EQ(ads->placements, std::vector<std::string>{"Daily Offer"});
  ads->Answer(ShowResultADS::Skipped);
  Frames();
  EXPECT_EQ(GameData::userData.money, 100);
  EXPECT_EQ(GameData::userData.numberReceiveVideoDailyGift, 3);
  EXPECT_EQ(Toast(), GameConfig::ERROR_VIDEO);

  for (int i = 0; i < 2; ++i) {
    Click(shop->btVideoDailyOffer.Get());
    ads->Answer(ShowResultADS::Finished);
    Frames();
  }
  EXPECT_EQ(GameData::userData.money, 150);
  EXPECT_EQ(GameData::userData.numberReceiveVideoDailyGift, 5);
  EXPECT_FALSE(IsShown(shop->btVideoDailyOffer));
  EXPECT_EQ(TextOf(shop->txtMoney), "150");

  CloseAll();
  GameData::userData.numberReceiveVideoDailyGift = 7;  // more than a day allows
  shop = Open<UIShop>(UIKey::SHOP);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TextOf(shop->txtQuantityVideo), "0");
  EXPECT_FALSE(IsShown(shop->btVideoDailyOffer));
  EXPECT_FALSE(IsShown(shop->btFreeDailyOffer));  // taken today
}

// ---- welcome back -----------------------------------------------------------------------

class WelcomeBackTest : public RewardScreensTest {
protected:
  void SetTable(std::vector<MapProcessData> maps, size_t records) {
    GameData::staticData.mapProcessStatic = std::move(maps);
    GameData::userData.dataMapProcess.resize(records);
  }
  ElementProcessWelcomeBack* Row(UIWelcomeBack* screen, size_t i) {
    return screen && i < screen->listElementWelcomeBack.size() ? screen->listElementWelcomeBack[i].Get() : nullptr;
  }
  // One mart in the table, half of it built (35 %: a reward of 350), no money yet; the
  // screen opened on it. Answers the mart's row.
  ElementProcessWelcomeBack* OpenOnMart1PartWay() {
    SetTable({{0, 10, 10, 1000}}, 1);
    GameData::userData.dataMapProcess[0].listIndexLocationOpen = {0, 1, 2, 3, 4};
    GameData::userData.dataMapProcess[0].quantityUpdate = 2;
    GameData::userData.money = 0;
    return Row(Open<UIWelcomeBack>(UIKey::WELCOME_BACK), 0);
  }
};

TEST_F(WelcomeBackTest, EachMapShowsItsCompletionAndReward) {
  struct Case {
    const char* name;
    int opened, upgrades, tableLocations, tableUpgrades, gold;
    std::string title;
    float fill;
    std::string amount;
  };
  const Case cases[] = {
      {"part way", 5, 2, 10, 10, 1000, "Mart 1 - 35% complete", 0.35f, "350"},
      {"more than the table counts", 12, 15, 10, 10, 1000, "Mart 1 - 100% complete", 1.0f, "1000"},
      {"a table that counts nothing", 3, 1, 0, 0, 1000, "Mart 1 - 0% complete", 0.0f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTable({{0, c.tableLocations, c.tableUpgrades, c.gold}, {1, 10, 10, 500}, {2, 10, 10, 500}}, 2);
    MapProcessSave& r = GameData::userData.dataMapProcess[0];
    r.listIndexLocationOpen.clear();
    for (int i = 0; i < c.opened; ++i) r.listIndexLocationOpen.push_back(i);
    r.quantityUpdate = c.upgrades;
    r.timeReceive = GameConfig::defaultDate;
    GameData::userData.mapCurrent = 0;
    UIWelcomeBack* screen = Open<UIWelcomeBack>(UIKey::WELCOME_BACK);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->listElementWelcomeBack.size(), 3u);
    ElementProcessWelcomeBack* first = Row(screen, 0);
    EXPECT_EQ(TextOf(first->txtTitleHead), c.title);
    EXPECT_NEAR(first->imgFill->fillAmount, c.fill, 1e-6);
    EXPECT_EQ(TextOf(first->txtQuantityMoney), c.amount);
    EXPECT_TRUE(IsShown(first->objHere));
    EXPECT_FALSE(IsShown(first->btGo));
    EXPECT_TRUE(IsShown(first->btCollect));  // never collected: at once
    EXPECT_TRUE(IsShown(first->btVideo));

    ElementProcessWelcomeBack* second = Row(screen, 1);
    EXPECT_TRUE(IsShown(second->btGo));
    EXPECT_FALSE(IsShown(second->objHere));
    ElementProcessWelcomeBack* third = Row(screen, 2);
    EXPECT_TRUE(IsShown(third->objLock));
    EXPECT_EQ(TextOf(third->txtLock), "Unlock Mart 2 Van");
    EXPECT_EQ(TextOf(third->txtTitleHead), "Mart 3 - 0% complete");
    EXPECT_FALSE(IsShown(third->btCollect) || IsShown(third->btGo));
    CloseAll();
  }
}

// Every button the shop and welcome back show (a row of each kind: here with its reward,
// a reached mart with Go and its reward, a locked one) lies inside the window and takes
// a press at its centre, nothing of the screen over it, in both window shapes.
TEST_F(WelcomeBackTest, EveryShownButtonLiesInsideTheWindowAndTakesAPressInBothShapes) {
  SetTable({{0, 10, 10, 1000}, {1, 10, 10, 500}, {2, 10, 10, 500}}, 2);
  GameData::userData.mapCurrent = 0;
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
    SetScreen(size.x, size.y);
    for (const std::string_view key : {UIKey::SHOP, UIKey::WELCOME_BACK}) {
      SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " " + std::string(key));
      BaseUI* screen = Open<BaseUI>(key);
      ASSERT_NE(screen, nullptr);
      int shown = 0;
      for (Button* button : screen->gameObject()->GetComponentsInChildren<Button>()) {
        if (!IsShown(button)) continue;
        ++shown;
        const ScreenRect r = button->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y) << button->gameObject()->name;
        EXPECT_TRUE(IsClickable(button)) << button->gameObject()->name << " is covered";
      }
      EXPECT_GE(shown, key == UIKey::SHOP ? 3 : 5);  // close, two gifts; close, Collect, Video, Go, Collect
      CloseAll();
    }
  }
}

TEST_F(WelcomeBackTest, ARewardComesOncePerThreeHoursByTheClockAndItsWaitIsNeverLonger) {
  ElementProcessWelcomeBack* row = OpenOnMart1PartWay();
  ASSERT_NE(row, nullptr);
  Click(row->btCollect.Get());  // at 12:00
  EXPECT_EQ(GameData::userData.money, 350);
  EXPECT_FALSE(IsShown(row->btCollect));
  EXPECT_TRUE(IsShown(row->objCountDown));
  EXPECT_EQ(TextOf(row->txtCount), "3h 0m 0s");
  RunFor(1.05);
  EXPECT_EQ(TextOf(row->txtCount), "2h 59m 59s");
  CloseAll();

  struct Case {
    const char* name;
    std::chrono::seconds after;  // from the collection
    bool expectReady;
    std::string countdown;
  };
  const Case cases[] = {
      {"14:59:59", std::chrono::seconds(3 * 3600 - 1), false, "0h 0m 1s"},
      {"15:00:01", std::chrono::seconds(3 * 3600 + 1), true, ""},
      {"clock set back an hour", std::chrono::seconds(-3600), false, "3h 0m 0s"},
  };
  const WallTime collected = LocalTime(2026, 3, 5, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallTime t = collected;
    t.utc += c.after;
    clock->Set(t);
    row = Row(Open<UIWelcomeBack>(UIKey::WELCOME_BACK), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(IsShown(row->btCollect), c.expectReady);
    if (!c.expectReady) EXPECT_EQ(TextOf(row->txtCount), c.countdown);
    CloseAll();
  }
  EXPECT_EQ(GameData::userData.money, 350);
}

TEST_F(WelcomeBackTest, AVideoAnsweredAfterTheScreenClosedPaysOnceAndFailuresPayNothing) {
  ElementProcessWelcomeBack* row = OpenOnMart1PartWay();
  ASSERT_NE(row, nullptr);
  Click(row->btVideo.Get());
  ads->Answer(ShowResultADS::Failed);
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_TRUE(IsShown(row->btCollect));
  EXPECT_EQ(Toast(), GameConfig::ERROR_VIDEO);
  ASSERT_EQ(ads->placements, std::vector<std::string>{"USE_WELCOME_BACK"});

  Click(row->btVideo.Get());
  Click(row->btVideo.Get());  // pressed twice before the answer
  CloseAll();
  ads->Answer(ShowResultADS::Finished);
  ads->Answer(ShowResultADS::Finished);
  EXPECT_EQ(GameData::userData.money, 525);  // 350 x 1.5, once
  row = Row(Open<UIWelcomeBack>(UIKey::WELCOME_BACK), 0);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(IsShown(row->btCollect));
  EXPECT_TRUE(IsShown(row->objCountDown));
}

TEST_F(WelcomeBackTest, GoToAMapWithoutASceneIsRefusedWithAMessage) {
  SetTable({{0, 10, 10, 1000}, {1, 10, 10, 1000}}, 2);
  GameData::userData.mapCurrent = 0;
  Corlan::Instance()->nameScene = "Nowhere0{0}";  // no such scenes
  UIWelcomeBack* screen = Open<UIWelcomeBack>(UIKey::WELCOME_BACK);
  ElementProcessWelcomeBack* second = Row(screen, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(IsShown(second->btGo));
  Click(second->btGo.Get());
  Frames(2);
  EXPECT_EQ(Toast(), "Mart 2 cannot be opened");
  EXPECT_EQ(GameData::userData.mapCurrent, 0);
  EXPECT_NE(manager->GetActiveUI(UIKey::WELCOME_BACK), nullptr);  // still open
}

}  // namespace
}  // namespace sf::test
