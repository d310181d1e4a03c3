#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationATM.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationMachine.h"
#include "game/core/CostUpgrade.h"
#include "game/services/MediationAds.h"
#include "game/ui/ElementInfoBonus.h"
#include "game/ui/ElementUpdatePlayer.h"
#include "game/ui/ElementUpgradeSlot.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/LayoutUpgradeSlots.h"
#include "game/ui/UIHome.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIMaxPlayer.h"
#include "game/ui/UIReward.h"
#include "game/ui/Tooltips.h"
#include "game/ui/UIUpgrade.h"
#include "tests/support/AdFakes.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

// An ad facade whose every video is watched to the end.
class WatchedAds : public MediationAds {
public:
  SF_COMPONENT(WatchedAds)
  int videos = 0;
  // The callback runs inside this call, so a test can check what was granted directly after its
  // click.
  void ShowRewardedVideoAd(std::string_view, AdCallback callback) override {
    ++videos;
    if (callback) callback(ShowResultADS::Finished);
  }
};

// The home screen of the game's templates, Map01's tables, a map controller (it plays
// the upgrade sound) and the fryer, machine slot 1 of Map01 (stack levels 30, video, 85).
class HomeAndUpgradeTest : public ScreensTest {
protected:
  UIHome* home = nullptr;
  LocationMachine* fryer = nullptr;
  // The money and machine events in the order they were posted, recorded by the listeners that
  // SetUp registers.
  std::vector<EventID> events;

  void SetUp() override {
    ScreensTest::SetUp();
    MediationAds::instance = GameObject::Create("NoAds")->AddComponent<NoAds>();  // until a test watches
    GameObject::Create("Map")->AddComponent<GamePlayController>()->idMap = 0;
    GameObject* holder = engine.CreateObject("Floor", nullptr, false);
    GameObject* machine = Instantiate(Resources::Load("templates/locations/Machine"), holder);
    ASSERT_NE(machine, nullptr);
    fryer = machine->GetComponent<LocationMachine>();
    fryer->isUpdate = true;
    fryer->indexUpdate = 1;
    holder->SetActive(true);  // the fryer unlocks its slot
    GameObject* made = Instantiate(Resources::Load("UI/UIHome"));
    ASSERT_NE(made, nullptr);
    home = made->GetComponent<UIHome>();
    for (EventID id : {EventID::UPDATE_MONEY, EventID::UPDATE_MACHINE})
      EventDispatcher::Instance()->RegisterListener(
          id, EventListener([this, id](Component*, const std::any&) { events.push_back(id); }));
    Frames(2);
  }
  void SetMoney(double money) {
    GameData::userData.money = money;
    EventDispatcher::Instance()->PostEvent(EventID::UPDATE_MONEY, home);
    events.clear();
  }
  UIUpgrade* OpenUpgrade() {
    Click(home->btUpgrade.Get());
    RunFor(0.4);  // the open animation
    return dynamic_cast<UIUpgrade*>(manager->GetActiveUI(UIKey::UPGRADE));
  }
  ElementUpgradeMachine* Row(UIUpgrade* screen, size_t slot) {
    auto& rows = screen->layoutMachine->listElement;
    return slot < rows.size() ? rows[slot].Get() : nullptr;
  }
  int StackLevel() const { return GameData::userData.dataUpgradeMaps[0].levelStackMachines[1]; }
};

TEST_F(HomeAndUpgradeTest, TheHomeScreenShowsTheMoneyAndOpensTheUpgradeScreenWithItsRows) {
  SetMoney(1234);
  EXPECT_EQ(TextOf(home->txtMoney), "1234");
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextOf(screen->txtMoney), "1234");
  ASSERT_EQ(screen->layoutMachine->listElement.size(), 7u);  // Map01's machine slots
  ElementUpgradeMachine* open = Row(screen, 1);
  EXPECT_EQ(TextOf(open->txtNameMachine), "Fryer");
  EXPECT_EQ(TextOf(open->txtInfoStack), "Stack-Lvl.1");
  EXPECT_EQ(TextOf(open->txtPriceStack), "30");
  EXPECT_TRUE(IsClickable(open->btUpdateMoneyStack.Get()));
  EXPECT_FALSE(IsShown(open->btUpdateVideoStack));
  // A slot not unlocked: the lock, "???" three times, no button at all.
  ElementUpgradeMachine* locked = Row(screen, 4);
  EXPECT_EQ(TextOf(locked->txtNameMachine), "???");
  EXPECT_EQ(TextOf(locked->txtInfoStack), "???");
  EXPECT_EQ(TextOf(locked->txtInfoSpeed), "???");
  for (const Component* c : {static_cast<const Component*>(locked->btUpdateMoneyStack.Get()),
                             static_cast<const Component*>(locked->btUpdateVideoStack.Get()),
                             static_cast<const Component*>(locked->btUpdateMoneySpeed.Get()),
                             static_cast<const Component*>(locked->btUpdateVideoSpeed.Get())})
    EXPECT_FALSE(IsShown(c));
  // Pressing it says how to open it, in the tooltip, by the row.
  Click(locked);
  Frames(2);
  ASSERT_TRUE(IsShown(manager->tooltips.Get()));
  EXPECT_EQ(TextOf(manager->tooltips->textContent), ElementUpgradeSlot::kLockedHint);
  // Positions are computed by the layout pass, so it has to run before the rectangles are read.
  ui->Layout();
  ScreenRect row = locked->GetComponent<RectTransform>()->screenRect();
  ScreenRect bubble = manager->tooltips->bgText->GetComponent<RectTransform>()->screenRect();
  // Screen y grows downward, so max.y is the lower edge of the bubble.
  EXPECT_NEAR(bubble.max.y, row.center().y, 40.0f);  // just above the point pressed
  manager->tooltips->Close();
  // An open row's background says nothing.
  Click(open->txtNameMachine.Get());
  Frames(2);
  EXPECT_FALSE(IsShown(manager->tooltips.Get()));
  // The staff tab lists Map01's staff slots instead.
  Click(screen->btWork.Get());
  Frames();
  EXPECT_FALSE(IsShown(screen->layoutMachine.Get()));
  EXPECT_EQ(screen->layoutWork->listElement.size(), 3u);
}

TEST_F(HomeAndUpgradeTest, RowsThatDoNotFitTheScreenArePagedAndEveryRowCanBeReached) {
  SetScreen(1280, 610);  // too low for Map01's seven machine rows above the banner strip
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  LayoutUpgradeMachine* tab = screen->layoutMachine.Get();
  ASSERT_TRUE(IsClickable(tab->btNextPage.Get()));
  EXPECT_EQ(TextOf(tab->txtPage), "1/2");
  ElementUpgradeMachine* last = Row(screen, 6);
  EXPECT_FALSE(IsShown(last));
  Click(tab->btNextPage.Get());
  Frames();
  EXPECT_TRUE(IsShown(last));
  EXPECT_FALSE(IsShown(Row(screen, 0)));
  EXPECT_EQ(TextOf(tab->txtPage), "2/2");
}

TEST_F(HomeAndUpgradeTest, BuyingAMachineStackLevelPaysTheTablesPriceAndTheMachineHoldsMore) {
  SetMoney(100);
  const int before = fryer->product.curentMax;
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  ElementUpgradeMachine* row = Row(screen, 1);
  Click(row->btUpdateMoneyStack.Get());
  EXPECT_EQ(GameData::userData.money, 70);  // the first stack level costs 30
  EXPECT_EQ(StackLevel(), 1);
  EXPECT_EQ(fryer->product.curentMax, before + fryer->stackBonusWithEveryTimeUpdate);
  EXPECT_EQ(events, (std::vector<EventID>{EventID::UPDATE_MONEY, EventID::UPDATE_MACHINE}));
  EXPECT_EQ(silent->PlayCount("sfx_upgrade"), 1);
  EXPECT_EQ(TextOf(screen->txtMoney), "70");
  // The row shows the next level: a video level. The new level pulses and settles.
  EXPECT_EQ(TextOf(row->txtInfoStack), "Stack-Lvl.2");
  EXPECT_TRUE(IsShown(row->btUpdateVideoStack));
  EXPECT_FALSE(IsShown(row->btUpdateMoneyStack));
  RunFor(0.15);
  EXPECT_GT(row->txtInfoStack->transform()->localScale().x, 1.2f);
  EXPECT_EQ(row->txtInfoSpeed->transform()->localScale().x, 1.0f);  // not bought
  RunFor(0.3);
  EXPECT_EQ(row->txtInfoStack->transform()->localScale(), glm::vec3(1.0f));
}

TEST(UpgradeRowTest, ALevelThatCostsNothingIsShownAsFree) {
  Engine engine;
  GameObject* money = GameObject::Create("Money");
  GameObject* video = GameObject::Create("Video");
  GameObject* max = GameObject::Create("Max");
  GameObject* price = GameObject::Create("Price", money);
  Ref<Button> moneyButton(money->AddComponent<Button>());
  Ref<Button> videoButton(video->AddComponent<Button>());
  Ref<Text> priceText(price->AddComponent<Text>());
  Ref<GameObject> maxMarker(max);
  struct Case { TypeCostUpgrade type; int quantity; int price; const char* shown; };
  for (const Case& c : {Case{TypeCostUpgrade::FREE, 30, 0, "Free"}, Case{TypeCostUpgrade::MONEY, 0, 0, "Free"},
                        Case{TypeCostUpgrade::MONEY, 45, 45, "45"}}) {
    const std::vector<CostUpgrade> costs{CostUpgrade{c.type, c.quantity}};
    EXPECT_EQ(ElementUpgradeSlot::LayoutRow(costs, 0, videoButton, moneyButton, priceText, maxMarker), c.price);
    EXPECT_EQ(priceText->text, c.shown);
    EXPECT_TRUE(money->activeSelf());
  }
}

TEST_F(HomeAndUpgradeTest, WithoutEnoughMoneyTheLevelIsRefusedAndNothingChanges) {
  // One less than the price of 30, the closest amount that must be refused.
  SetMoney(29);
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  ElementUpgradeMachine* row = Row(screen, 1);
  EXPECT_FALSE(row->btUpdateMoneyStack->isInteractable());  // shown as disabled
  Click(row->btUpdateMoneyStack.Get());
  // Calling the handler directly bypasses the disabled button, so this proves that the purchase
  // checks the money itself.
  row->ClickMoneyStack();  // even asked for directly
  EXPECT_EQ(GameData::userData.money, 29);
  EXPECT_EQ(StackLevel(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(silent->PlayCount("sfx_upgrade"), 0);
  EXPECT_EQ(TextOf(row->txtInfoStack), "Stack-Lvl.1");
  // Money arriving while the screen is open makes the button usable.
  SetMoney(30);
  // SetMoney posts the event that refreshes the open row. 30 is exactly the price, so having just
  // enough counts as enough.
  EXPECT_TRUE(row->btUpdateMoneyStack->isInteractable());
}

TEST_F(HomeAndUpgradeTest, AVideoLevelThatFailsGrantsNothingAndShowsTheNotice) {
  // Written before the screen opens, so the row is built with the second stack level on offer.
  GameData::userData.dataUpgradeMaps[0].levelStackMachines[1] = 1;  // the video level next
  SetMoney(500);
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  ElementUpgradeMachine* row = Row(screen, 1);
  ASSERT_TRUE(IsClickable(row->btUpdateVideoStack.Get()));
  Click(row->btUpdateVideoStack.Get());  // no network: the video fails
  EXPECT_EQ(StackLevel(), 1);
  EXPECT_EQ(GameData::userData.money, 500);
  EXPECT_TRUE(events.empty());
  RunFor(0.4);
  PopupNotice* notice = manager->notice.Get();
  ASSERT_TRUE(IsShown(notice));
  EXPECT_EQ(TextOf(notice->textContent), "Video are not available, Please check the connection again!");
  EXPECT_EQ(TextOf(notice->textTitle), "Notice");
  EXPECT_EQ(TextOf(notice->textYes), "Confirm");
  EXPECT_EQ(TextOf(notice->textNo), "Cancel");
  EXPECT_FALSE(IsClickable(row->btUpdateVideoStack.Get()));  // the notice is on top
  Click(notice->btnYes.Get());
  RunFor(0.4);
  EXPECT_FALSE(IsShown(notice));
  EXPECT_TRUE(IsShown(screen));

  // A watched video grants the level without paying.
  auto* ads = GameObject::Create("Ads")->AddComponent<WatchedAds>();
  // Replacing the ad service makes the same button succeed now: the level goes from 1 to 2 and the
  // 500 stays untouched.
  MediationAds::instance = ads;
  Click(row->btUpdateVideoStack.Get());
  EXPECT_EQ(ads->videos, 1);
  EXPECT_EQ(StackLevel(), 2);
  EXPECT_EQ(GameData::userData.money, 500);
  EXPECT_EQ(TextOf(row->txtInfoStack), "Stack-Lvl.3");
}

TEST_F(HomeAndUpgradeTest, ThePlayerRowBuysBackpackLevelsAndEndsAtItsMaximum) {
  SetMoney(1000);
  UIUpgrade* screen = OpenUpgrade();
  ASSERT_NE(screen, nullptr);
  ElementUpdatePlayer* player = screen->GetComponentInChildren<ElementUpdatePlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(TextOf(player->txtPriceStack), "40");
  Click(player->btUpdateMoneyStack.Get());
  EXPECT_EQ(GameData::userData.levelStack, 1);
  // 1000 less the price of 40.
  EXPECT_EQ(GameData::userData.money, 960);
  EXPECT_EQ(TextOf(player->txtInfoStack), "Stack-Lvl.2");
  // The level is written directly, which no event announces, so the row has to be laid out again
  // by hand.
  GameData::userData.levelStack = player->levelStackMax;
  player->Layout();
  EXPECT_TRUE(IsShown(player->objBtMaxStack));
  EXPECT_FALSE(IsShown(player->btUpdateMoneyStack));
  EXPECT_FALSE(IsShown(player->btUpdateVideoStack));
}

TEST_F(HomeAndUpgradeTest, TheUpgradeScreenEndsAboveTheBannerStripInBothShapes) {
  SetMoney(1000);
  GameObject* banner = Instantiate(Resources::Load("UI/ad_banner"));
  ASSERT_NE(banner, nullptr);
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    SetScreen(size.x, size.y);
    UIUpgrade* screen = OpenUpgrade();
    ASSERT_NE(screen, nullptr);
    ui->Layout();
    RectTransform* strip = nullptr;
    for (RectTransform* rt : banner->GetComponentsInChildren<RectTransform>(true))
      if (rt->gameObject()->name == "Strip") strip = rt;
    ASSERT_NE(strip, nullptr);
    const float stripTop = strip->screenRect().min.y;
    EXPECT_LT(stripTop, static_cast<float>(size.y));
    // The backpack's row sits at the panel's foot: its buy button is the lowest of all.
    for (Button* button : screen->gameObject()->GetComponentsInChildren<Button>()) {
      if (!IsShown(button)) continue;
      EXPECT_LE(button->GetComponent<RectTransform>()->screenRect().max.y, stripTop) << button->gameObject()->name;
    }
    screen->Close();
    RunFor(0.6);
  }
}

TEST_F(HomeAndUpgradeTest, TheBackActionClosesOnlyTheTopScreenAndTheRewardUnpaid) {
  SetMoney(10);
  // Back destroys the screens it closes, so both are held through Refs, which then test false.
  Ref<UIUpgrade> upgrade = OpenUpgrade();
  ASSERT_TRUE(upgrade);
  // Loaded after the upgrade screen and therefore on top of it, which makes it the first one Back
  // closes.
  auto* reward = dynamic_cast<UIReward*>(manager->LoadUI(UIKey::REWARD, true, false));
  ASSERT_NE(reward, nullptr);
  reward->Init("Map01", 300);
  Ref<UIReward> open = reward;
  RunFor(0.4);
  EXPECT_FALSE(IsClickable(upgrade->btClose.Get()));  // the reward is on top
  manager->Back();
  RunFor(0.4);
  EXPECT_FALSE(open);
  ASSERT_TRUE(upgrade);
  EXPECT_TRUE(IsShown(upgrade.Get()));
  // Neither the money nor the paid mark has changed, so the reward can still be collected later.
  EXPECT_EQ(GameData::userData.money, 10);
  EXPECT_FALSE(UIReward::IsPaid("Map01"));
  manager->Back();
  RunFor(0.4);
  EXPECT_FALSE(upgrade);
  EXPECT_TRUE(IsShown(home));  // the home screen is not managed: it stays
}

TEST_F(HomeAndUpgradeTest, NothingMovesThePlayerUnderAScreenOrAPopupAndItWalksAgainOnceItGoes) {
  const glm::vec2 floor{640.0f, 420.0f};  // the store, between the home screen's buttons
  ASSERT_FALSE(ui->IsPointerOverUi(floor));
  // Every way to walk, each pushing up the screen: the keys, a gamepad, and the
  // joystick held from before anything covers the store.
  input->KeyDown(Key::W);
  input->GamepadStick({0.0f, 1.0f});
  input->PointerDown(1, floor);
  input->PointerMove(1, floor - glm::vec2(0.0f, 100.0f));
  input->BeginFrame();
  ASSERT_GT(input->axes().y, 0.99f);
  // A van waits for its order, so that its phone screen stays open.
  GameObject* vanObject = engine.CreateObject("Van", nullptr, false);
  auto* van = vanObject->AddComponent<LocationCar>();
  van->timeRemain = 600;
  vanObject->SetActive(true);
  GamePlayController::Live()->_cars.push_back(van);
  struct Cover {
    std::string what;
    std::function<void()> on, off;
  };
  std::vector<Cover> covers;
  for (const std::string_view key :
       {UIKey::SETTING, UIKey::SHOP, UIKey::WELCOME_BACK, UIKey::UPGRADE, UIKey::REWARD, UIKey::RATE})
    covers.push_back({std::string(key), [this, key] { manager->LoadUI(key, true, false); },
                      [this, key] {
                        if (BaseUI* screen = manager->GetActiveUI(key)) screen->Close();
                      }});
  covers.push_back({"notice", [this] { manager->ShowNotice("Video are not available"); },
                    [this] { manager->notice->Close(); }});
  covers.push_back({"waiting shield", [this] { manager->ShowWaiting(true); }, [this] { manager->ShowWaiting(false); }});
  covers.push_back({"waiting popup", [this] {
                      manager->ShowWaiting(true);
                      RunFor(2.1);
                    },
                    [this] { manager->ShowWaiting(false); }});
  covers.push_back({"fade", [this] { manager->Fade(FadeColor::Black, 2, 2); }, [this] { RunFor(1.0); }});
  for (const Cover& cover : covers) {
    SCOPED_TRACE(cover.what);
    cover.on();
    Frames();
    EXPECT_TRUE(ui->IsPointerOverUi(floor));  // a press there never reaches the joystick
    EXPECT_EQ(input->axes(), glm::vec2(0.0f));  // nor do the keys, the gamepad or a held joystick
    cover.off();
    RunFor(0.5);  // closing animations
    EXPECT_FALSE(manager->IsFloorCovered());
    EXPECT_GT(input->axes().y, 0.99f);
  }
  // The van's order is the screen the player walks off: stepping off the van closes it.
  manager->LoadUI(UIKey::PHONE_ORDER, true, false);
  Frames();
  ASSERT_NE(manager->GetActiveUI(UIKey::PHONE_ORDER), nullptr);
  EXPECT_TRUE(ui->IsPointerOverUi(floor));  // a new press closes it (its backdrop)
  EXPECT_GT(input->axes().y, 0.99f);
}

TEST_F(HomeAndUpgradeTest, TheRewardShowsItsAmountAndPaysItOnceThroughItsButton) {
  SetMoney(5);
  auto* reward = dynamic_cast<UIReward*>(manager->LoadUI(UIKey::REWARD, true, false));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(TextOf(reward->txtMoney), "5");  // the money until the amount is given
  reward->Init("Map01", 300);
  EXPECT_EQ(TextOf(reward->txtMoney), "300");
  RunFor(0.4);
  Click(reward->btClose.Get());
  // The second click must not pay again: 5 + 300 gives 305, not 605.
  Click(reward->btClose.Get());  // while it closes
  RunFor(0.4);
  EXPECT_EQ(GameData::userData.money, 305);
  EXPECT_TRUE(UIReward::IsPaid("Map01"));
  // The paid mark is stored under the name given to Init.
  EXPECT_EQ(PlayerPrefs::GetInt("Map01"), 1);
  EXPECT_TRUE(manager->activeUIs.empty());
}

TEST_F(HomeAndUpgradeTest, BoostersAreOfferedInTurnAndAFailedVideoGrantsNothing) {
  // No staff and no upgradable machine: only CUSTOMER and MINE, alternating.
  fryer->gameObject()->SetActive(false);
  std::vector<int> offered;
  int shownBefore = -1;
  for (int frame = 0; frame < 60 * 60 && offered.size() < 4; ++frame) {
    Frames();
    int shown = -1;
    for (size_t i = 0; i < home->listBtBonus.size(); ++i)
      if (IsShown(home->listBtBonus[i])) shown = static_cast<int>(i);
    if (shown != -1 && shown != shownBefore) offered.push_back(shown);
    shownBefore = shown;
  }
  ASSERT_EQ(offered.size(), 4u);
  for (size_t k = 0; k < offered.size(); ++k) {
    EXPECT_TRUE(offered[k] == 0 || offered[k] == 3) << offered[k];
    if (k > 0) {
      EXPECT_NE(offered[k], offered[k - 1]);
    }
  }
  // Take the offer on show: the video fails, a toast says so, nothing is granted.
  while (shownBefore == -1) {
    Frames();
    for (size_t i = 0; i < home->listBtBonus.size(); ++i)
      if (IsShown(home->listBtBonus[i])) shownBefore = static_cast<int>(i);
  }
  Click(home->listBtBonus[static_cast<size_t>(shownBefore)].Get());
  EXPECT_EQ(TextOf(manager->toast->textContent), "Video are not available, Please check the connection again!");
  EXPECT_EQ(GameData::userData.timeBonusSpeedUser + GameData::userData.timeBonusSpeedShopping, 0);
  EXPECT_TRUE(IsShown(home->listBtBonus[static_cast<size_t>(shownBefore)]));  // the offer stays
}

TEST_F(HomeAndUpgradeTest, AWatchedBoosterVideoStartsTheBoosterAndItsIndicatorCountsDown) {
  MediationAds::instance = GameObject::Create("Ads")->AddComponent<WatchedAds>();
  // Calls the button's handler directly instead of waiting for the staff offer to have its turn.
  home->ClickBtBonus(static_cast<int>(UIHome::TypeBonusBooster::STAFF));
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedStaff, 300);
  ElementInfoBonus* info = home->listInfoBonus[1].Get();
  ASSERT_TRUE(IsShown(info));
  // 300 s are five full minutes.
  EXPECT_EQ(TextOf(info->txtTimeRemain), "05m 00s");
  RunFor(1.05);
  EXPECT_EQ(TextOf(info->txtTimeRemain), "04m 59s");
  EXPECT_FALSE(IsShown(home->listBtBonus[1]));
  // 125.4 s are two minutes and 5.4 s; the fraction is not shown.
  EXPECT_EQ(ElementInfoBonus::FormatTime(125.4f), "02m 05s");
}

TEST_F(HomeAndUpgradeTest, TheVanCountdownAndTheAtmOfferShowAndGo) {
  // The object is never activated, so the remaining time changes only where the test writes it.
  GameObject* vanObject = engine.CreateObject("Van", nullptr, false);
  auto* van = vanObject->AddComponent<LocationCar>();
  van->timeRemain = 125.4f;
  // The van is passed as the sender, and the home screen goes on reading the remaining time from
  // it, which is why setting it to zero is enough to hide the button.
  EventDispatcher::Instance()->PostEvent(EventID::ACTIVE_PHONE_CAR, van);
  Frames();
  EXPECT_TRUE(IsShown(home->btPhoneCar));
  EXPECT_EQ(TextOf(home->txtTimePhoneCarRemain), "02m 05s");
  van->timeRemain = 0;  // no DISABLE_PHONE_CAR needed
  Frames();
  EXPECT_FALSE(IsShown(home->btPhoneCar));

  GameObject* atmObject = engine.CreateObject("ATM", nullptr, false);
  auto* atm = atmObject->AddComponent<LocationATM>();
  atmObject->SetActive(true);
  atm->ActiveATM();
  EXPECT_TRUE(IsClickable(home->btBonusMoney.Get()));
  // The expected amount is taken from the ATM itself, so the test does not depend on how large the
  // bonus is.
  EXPECT_EQ(TextOf(home->txtMoneyBonus), std::to_string(atm->quantityMoneyBonus));
  Click(home->btBonusMoney.Get());  // the ATM asks for its video: none, so a toast
  EXPECT_EQ(TextOf(manager->toast->textContent), "Video are not available, Please check the connection again!");
  EXPECT_FALSE(IsClickable(home->btBonusMoney.Get()));  // the offer is closed
}

TEST(UIMaxPlayerTest, TheSignKeepsItsHeadingWhicheverWayTheCharacterTurns) {
  // The local angle cancels the character's yaw, so the two add up to 0 or a full turn. For 270
  // the plain negative would be -270, which is brought into the half-turn range as 90.
  EXPECT_FLOAT_EQ(UIMaxPlayer::LocalYaw(90), -90);
  EXPECT_FLOAT_EQ(UIMaxPlayer::LocalYaw(270), 90);
  EXPECT_FLOAT_EQ(UIMaxPlayer::LocalYaw(0), 0);
}

}  // namespace
}  // namespace sf::test
