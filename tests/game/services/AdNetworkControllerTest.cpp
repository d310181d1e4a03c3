#include "game/services/AdNetworkController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "game/floor/GamePlayController.h"
#include "game/services/AdCard.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIShop.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

// The game's services with the network's controller and app-open launcher on the
// game's own network: ads load in 1 s with full fill, videos last 3 s.
class AdsTest : public ScreensTest {
public:
  using ScreensTest::RunFor;
  AdNetwork* network = nullptr;
  AdNetworkController* ads = nullptr;
  AppOpenAdLauncher* appOpen = nullptr;
  std::vector<ShowResultADS> answers;

  void SetUp() override {
    ScreensTest::SetUp();
    Random::Seed(3);
    network = &engine.System<AdNetwork>();
    network->settings = AdSettings{};
    network->settings.fill = 1;
    network->settings.fail = 0;
    network->settings.loadSeconds = 1;
    network->settings.videoSeconds = 3;
    network->settings.skipSeconds = 0.5;
    network->settings.closeSeconds = 1;
    network->settings.policy = AdPolicy::Finish;
    ads = GameObject::Create("MediationAds")->AddComponent<AdNetworkController>();
    MediationAds::instance = ads;
    appOpen = GameObject::Create("AppOpenAdLauncher")->AddComponent<AppOpenAdLauncher>();
    AppOpenAdLauncher::instance = appOpen;
    Frames();
  }
  MediationAds::AdCallback Answer() {
    return [this](ShowResultADS r) { answers.push_back(r); };
  }
  // The events logged so far, without the impressions.
  static std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const std::string& n : Analytics::ReadEventNames())
      if (n != "ad_impression_rocket") names.push_back(n);
    return names;
  }
};

struct AnswerCase {
  const char* name;
  std::function<void(AdsTest&, AdNetwork&, GameData&)> arrange;
  std::optional<std::string> shownPlacement;  // what went up, if anything
  std::optional<ShowResultADS> expect;
  std::vector<std::string> events;
};

class AdAnswersTest : public AdsTest, public ::testing::WithParamInterface<AnswerCase> {};

const AnswerCase kAnswers[] = {
    {"finished", [](AdsTest&, AdNetwork&, GameData&) {}, "USE_BOOSTER", ShowResultADS::Finished,
     {"USE_BOOSTER", "Monetize_reward_success"}},
    {"skipped", [](AdsTest&, AdNetwork& n, GameData&) { n.settings.policy = AdPolicy::Skip; }, "USE_BOOSTER",
     ShowResultADS::Skipped, {"USE_BOOSTER", "Monetize_reward_success"}},
    {"failed", [](AdsTest&, AdNetwork& n, GameData&) { n.settings.policy = AdPolicy::Fail; }, "USE_BOOSTER",
     ShowResultADS::Failed, {"USE_BOOSTER", "Monetize_reward_success", "Monetize_reward_failed"}},
    {"none available", [](AdsTest&, AdNetwork& n, GameData&) { n.settings.fill = 0; },
     std::nullopt, ShowResultADS::Failed, {"Monetize_no_interstitial", "Monetize_no_reward"}},
    {"interstitial fallback",
     [](AdsTest& t, AdNetwork& n, GameData&) {
       n.settings.fill = 0;
       t.RunFor(1.6);  // no video found; retried only in 10 s
       n.settings.fill = 1;
       t.ads->LoadInterstitial();
       t.RunFor(1.6);
     },
     "interstitial_backup_USE_BOOSTER", ShowResultADS::Finished, {"Monetize_interstitial_success", "Monetize_no_reward"}},
    {"developer mode", [](AdsTest&, AdNetwork&, GameData& d) { d.isDeverloper = true; }, std::nullopt,
     ShowResultADS::Finished, {}},
};

TEST_P(AdAnswersTest, ARewardedRequestAnswersItsCallbackOnceAndLogsItsEvents) {
  const AnswerCase& c = GetParam();
  c.arrange(*this, *network, *data);
  RunFor(1.6);  // the first video and interstitial are in
  ads->ShowRewardedVideoAd("USE_BOOSTER", Answer());
  std::optional<std::string> shown;
  if (network->showing()) shown = network->showing()->placement;
  EXPECT_EQ(shown, c.shownPlacement);
  EXPECT_EQ(AppOpenAdLauncher::isResumeFromAds, c.shownPlacement.has_value());
  RunFor(4);
  EXPECT_EQ(answers, c.expect ? std::vector<ShowResultADS>{*c.expect} : std::vector<ShowResultADS>{});
  EXPECT_EQ(Events(), c.events);
  EXPECT_FALSE(network->isShowing());
  EXPECT_TRUE(ads->rewardAdCallback == nullptr && ads->interstitialAdCallback == nullptr);
  if (c.shownPlacement) EXPECT_TRUE(network->IsLoading(AdUnit::Interstitial) || network->IsReady(AdUnit::Interstitial));
}

INSTANTIATE_TEST_SUITE_P(Answers, AdAnswersTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n) if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(AdsTest, AnInterstitialWithNoneReadyFailsAtOnceAndStartsALoad) {
  network->settings.fill = 0;
  RunFor(1.6);
  ads->ShowInterstitialAd("INTER_AUTOSHOW_INGAME", Answer());
  EXPECT_EQ(answers, std::vector<ShowResultADS>{ShowResultADS::Failed});
  EXPECT_TRUE(ads->isInterstitialLoading);
  EXPECT_EQ(Events(), std::vector<std::string>{"Monetize_no_interstitial"});
}

TEST_F(AdsTest, AShowAskedForWhileAnAdIsUpIsRefusedAndTheFirstCallerStillHearsBack) {
  network->settings.policy = AdPolicy::Person;
  RunFor(1.6);
  ads->ShowRewardedVideoAd("USE_ATM", Answer());
  ASSERT_TRUE(ads->IsAdShowing());
  std::vector<ShowResultADS> second;
  ads->ShowInterstitialAd("INTER_AUTOSHOW_INGAME", [&](ShowResultADS r) { second.push_back(r); });
  ads->ShowRewardedVideoAd("UPGRADE", [&](ShowResultADS r) { second.push_back(r); });
  EXPECT_EQ(second, (std::vector<ShowResultADS>{ShowResultADS::Failed, ShowResultADS::Failed}));
  EXPECT_TRUE(answers.empty());

  // The card is up over every screen; its close button shows once the ad can be closed.
  Frames(2);
  AdCard* card = FindObjectOfType<AdCard>();
  ASSERT_NE(card, nullptr);
  RunFor(1);
  ASSERT_TRUE(IsClickable(card->btClose.Get()));
  Click(card->btClose.Get());  // closed before the video's end
  Frames(2);
  EXPECT_EQ(answers, std::vector<ShowResultADS>{ShowResultADS::Skipped});
  EXPECT_FALSE(IsShown(card));
}

TEST_F(AdsTest, TheTimedInterstitialIsNeverLeftWaitingAndARewardedVideoRestartsItsCountdown) {
  network->settings.policy = AdPolicy::Person;
  RunFor(1.6);
  ads->ShowRewardedVideoAd("USE_ATM", Answer());  // no map: nobody to tell, nothing happens
  GamePlayController* map = GameObject::Create("Map")->AddComponent<GamePlayController>();
  Frames();
  data->isAbleToShowInterAds = true;
  map->timeCountShow = 0.01f;
  Frames();
  EXPECT_FALSE(map->isInterShowing);  // refused while the video is up, so it asks again later
  RunFor(0.6);
  network->Close();
  RunFor(2);
  map->timeCountShow = 1;
  ads->ShowRewardedVideoAd("USE_ATM", Answer());
  EXPECT_FLOAT_EQ(map->timeCountShow, data->timeShowInter * 0.5f);
}

// The timed interstitial comes due while the player is in a screen: it waits until the
// screens are closed, so it never comes up under the pointer and takes the click that was
// meant for the screen's button.
TEST_F(AdsTest, TheTimedInterstitialWaitsWhileAScreenIsOpenSoItNeverTakesItsClick) {
  network->settings.policy = AdPolicy::Person;
  RunFor(1.6);
  GamePlayController* map = GameObject::Create("Map")->AddComponent<GamePlayController>();
  Frames();
  data->isAbleToShowInterAds = true;
  GameData::userData.money = 0;
  GameData::userData.isReceiveGiftFree = false;
  auto* shop = dynamic_cast<UIShop*>(manager->LoadUI(UIKey::SHOP));
  ASSERT_NE(shop, nullptr);
  map->timeCountShow = 0.2f;
  RunFor(3);  // due long since
  EXPECT_FALSE(network->isShowing());
  Click(shop->btFreeDailyOffer.Get());
  EXPECT_EQ(GameData::userData.money, 100);
  Click(shop->btClose.Get());
  RunFor(1);
  ASSERT_TRUE(network->isShowing());  // back on the floor: now it comes
  EXPECT_EQ(network->showing()->unit, AdUnit::Interstitial);
  EXPECT_TRUE(map->isInterShowing);
}

TEST_F(AdsTest, AnImpressionIsLoggedWithItsSixParametersInOrder) {
  RunFor(1.6);
  ads->ShowRewardedVideoAd("USE_ATM", Answer());
  std::optional<AnalyticsEvent> impression;
  for (const AnalyticsEvent& e : Analytics::ReadEvents())
    if (e.name == "ad_impression_rocket") impression = e;
  ASSERT_TRUE(impression);
  std::vector<std::string> names;
  for (const AnalyticsParameter& p : impression->parameters) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_source2", "ad_format", "currency", "value"}));
  EXPECT_EQ(impression->parameters[2].value, (std::variant<std::string, int64_t, double>(std::string("rewardedvideo"))));
  EXPECT_EQ(impression->parameters[4].value, (std::variant<std::string, int64_t, double>(std::string("USD"))));
  EXPECT_GT(std::get<double>(impression->parameters[5].value), 0);
}

TEST_F(AdsTest, TheBannerLoadsOneAtATimeAndShowsItsStripUnlessInDeveloperMode) {
  std::vector<ShowResultADS> first, second;
  ads->LoadBannerAd([&](ShowResultADS r) { first.push_back(r); });
  ads->LoadBannerAd([&](ShowResultADS r) { second.push_back(r); });
  EXPECT_TRUE(ads->isBannerAdLoading);
  RunFor(1.6);
  EXPECT_EQ(first, std::vector<ShowResultADS>{ShowResultADS::Finished});
  EXPECT_TRUE(second.empty());  // dropped while the first load ran
  EXPECT_FALSE(network->isBannerShown());

  ads->ShowBannerAd();
  ads->ShowBannerAd();
  RunFor(1.6);
  EXPECT_TRUE(network->isBannerShown());
  Frames();
  GameObject* strip = GameObject::Find("ad_banner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());
  ads->HideBannerAd();
  Frames();
  EXPECT_FALSE(strip->activeSelf());

  data->isDeverloper = true;
  ads->ShowBannerAd();
  EXPECT_FALSE(ads->isBannerAdLoading);
}

TEST_F(AdsTest, AnAppOpenAdFollowsALaterResumeButNeverTheReturnFromTheGamesOwnAd) {
  appOpen->isAllowedShowAds = true;
  RunFor(1.6);
  ASSERT_TRUE(appOpen->IsAdAvailable());
  auto resume = [this] {
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
  };
  resume();  // the first resume of the process
  EXPECT_EQ(appOpen->count, 1);
  EXPECT_FALSE(network->isShowing());

  ads->ShowRewardedVideoAd("USE_ATM", Answer());  // goes down by itself: the game comes back
  RunFor(4);
  ASSERT_EQ(answers, std::vector<ShowResultADS>{ShowResultADS::Finished});
  EXPECT_FALSE(network->isShowing());
  EXPECT_FALSE(AppOpenAdLauncher::isResumeFromAds);

  resume();  // back from the phone's home screen
  ASSERT_TRUE(network->isShowing());
  EXPECT_EQ(network->showing()->unit, AdUnit::AppOpen);
  RunFor(1.5);
  EXPECT_FALSE(network->isShowing());  // and its own close shows no other

  AppOpenAdLauncher::ConfigResumeApp = false;
  RunFor(1.6);
  resume();
  EXPECT_FALSE(network->isShowing());
}

}  // namespace
}  // namespace sf::test
