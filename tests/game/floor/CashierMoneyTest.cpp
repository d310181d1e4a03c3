#include <gtest/gtest.h>

#include "engine/anim/Animator.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerAICashierController.h"
#include "game/floor/LocationATM.h"
#include "game/floor/LocationMoney.h"
#include "game/floor/LocationCashier.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/UIManager.h"
#include "tests/support/AdFakes.h"
#include "tests/support/FloorFixture.h"

namespace sf::test {
namespace {

// A desk whose pile is 3 (x) by 2 (layers) by 4 (z): 24 items, 120 money.
class CashierMoneyTest : public FloorTest {
protected:
  LocationCashier* desk = nullptr;
  void SetUp() override {
    FloorTest::SetUp();
    GameObject* g = GameObject::Create("2_Cashier");
    desk = g->AddComponent<LocationCashier>();
    desk->_locationType = LocationType::CASHIER;
    desk->xMax = 3;
    desk->yMax = 2;
    desk->zMax = 4;
    desk->vStart = {0.1f, 0.1f, 0.1f};
    desk->vRange = {1, 10, 100};
    desk->tranMoney = Point("Pile", {2, 0, 0}, g);
    Frames(1);
  }
  int Lent(ItemType type) const {
    PoolManager* pool = items->Pool(type);
    int n = 0;
    if (pool)
      for (auto& copy : pool->pool) n += copy && copy->isUsing ? 1 : 0;
    return n;
  }
};

TEST_F(CashierMoneyTest, PilePlacesFillAlongZThenXThenANewLayer) {
  EXPECT_EQ(desk->itemMax, 24);
  EXPECT_EQ(desk->moneyMax, 120);
  struct Case { int n; glm::vec3 step; };
  // One layer holds 3 * 4 = 12 items. Item 13 is thus one past a full layer, giving layer 1, x 0,
  // z 1. Item 23 leaves 11 after the layer, which is x 2 and z 3, the last free place. The ranges
  // 1, 10 and 100 differ so that mixed-up axes give a wrong position.
  for (const Case k : {Case{0, {0, 0, 0}}, Case{3, {0, 0, 3}}, Case{4, {1, 0, 0}}, Case{13, {0, 1, 1}},
                       Case{23, {2, 1, 3}}}) {
    // Empty references are enough, since the next place is expected to follow from the number of
    // items alone.
    desk->itemMoneys.assign(static_cast<size_t>(k.n), Ref<ItemBase>());
    EXPECT_EQ(desk->GetMoneyPosition(), desk->vStart + k.step * desk->vRange) << k.n;
  }
  desk->itemMoneys.assign(24, Ref<ItemBase>());
  EXPECT_EQ(desk->GetMoneyPosition(), glm::vec3(0.0f));  // full
  desk->itemMoneys.clear();
}

TEST_F(CashierMoneyTest, APaymentBeyondThePileShowsTwentyFourItemsAndCollectingCreditsItAll) {
  // A payment sends one item per unit while the number stays small, so 30 units lend 30 copies
  // although the pile keeps 24.
  desk->PaymentMoney(30, {0, 0, -3});
  EXPECT_EQ(desk->curMoney, 30);  // at once
  Frames(1);                      // the items are laid at the end of the frame
  EXPECT_EQ(desk->itemMoneys.size(), 24u);
  EXPECT_EQ(Lent(ItemType::MONEY), 30);
  RunFor(0.2);
  EXPECT_EQ(Lent(ItemType::MONEY), 24);  // the other six flew to the pile and vanished

  desk->TakeMoney({0, 0, 4});
  EXPECT_EQ(GameData::userData.money, 0);  // credited at the end of the frame
  Frames(1);
  EXPECT_EQ(GameData::userData.money, 30);
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_TRUE(desk->itemMoneys.empty());
  RunFor(0.3);
  EXPECT_EQ(Lent(ItemType::MONEY), 0);
  desk->TakeMoney({0, 0, 4});  // nothing left: nothing happens
  Frames(1);
  EXPECT_EQ(GameData::userData.money, 30);
}

TEST_F(CashierMoneyTest, CollectingMoreThanThePileShowsFliesOneExtraItemPerFive) {
  desk->PaymentMoney(137, {0, 0, -3});
  // Waits until the items that found no place are back in the pool, so the count after collecting
  // starts from the 24 on the pile.
  RunFor(0.3);
  ASSERT_EQ(Lent(ItemType::MONEY), 24);
  desk->TakeMoney({0, 0, 4});
  Frames(1);
  EXPECT_EQ(GameData::userData.money, 137);
  // The full pile stands for 120, which leaves 17 uncovered. In fives, rounded up, that makes 4
  // extra items.
  EXPECT_EQ(Lent(ItemType::MONEY), 24 + 4);  // 137 -> 132 -> 127 -> 122 -> 117
  RunFor(0.3);
  EXPECT_EQ(Lent(ItemType::MONEY), 0);
}

TEST_F(CashierMoneyTest, LargeSumsFlyAsNoMoreItemsThanThePileHolds) {
  desk->PaymentMoney(500, {0, 0, -3});  // one item a unit would be 500 in one frame
  Frames(1);
  EXPECT_EQ(desk->curMoney, 500);
  EXPECT_EQ(desk->itemMoneys.size(), 24u);
  EXPECT_EQ(Lent(ItemType::MONEY), 48);  // 24 kept, 24 passing over the full pile
  RunFor(0.3);
  EXPECT_EQ(Lent(ItemType::MONEY), 24);

  // Sets the amount directly, so the pile keeps its 24 items while the sum grows: (6120 - 120) / 5
  // = 1200.
  desk->curMoney = 6120;  // hours of takings: 1,200 extra items by the one-per-five rule
  desk->TakeMoney({0, 0, 4});
  Frames(1);
  EXPECT_EQ(GameData::userData.money, 6120);
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_EQ(Lent(ItemType::MONEY), 24 + 24);  // the pile's and as many extra
  // 72 is three piles' worth. Without the cap on extra items the pool would have to grow past
  // 1,200 copies here.
  EXPECT_LE(items->Pool(ItemType::MONEY)->pool.size(), 72u);
  RunFor(0.3);
  EXPECT_EQ(Lent(ItemType::MONEY), 0);
}

TEST_F(CashierMoneyTest, TheThiefEmptiesTheDeskAndACollectionAfterwardsCreditsNothing) {
  desk->PaymentMoney(40, {0, 0, -3});
  RunFor(0.3);
  // Collecting is credited at the end of the frame, so the theft falls between the request and the
  // credit. The credit must use what the desk holds by then: paying the 40 seen at the call would
  // give the player money the thief already has.
  desk->TakeMoney({0, 0, 4});
  desk->ThiefTakeMoney();  // before the collection's end of frame
  Frames(1);
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_EQ(Lent(ItemType::MONEY), 0);
}

TEST_F(CashierMoneyTest, ACaughtThiefsLootIsCreditedAtOnceScattersAndFliesToThePlayer) {
  GameObject* player = GameObject::Create("Player");
  // The player stands outside the 3-unit square in which the loot may scatter, so an item that set
  // off too early would break the position check below.
  player->transform()->SetPosition({5, 0, 5});
  controller->playerMine = player->AddComponent<PlayerMineController>();
  GameData::Instance();
  Transform* drop = Point("Drop", {0, 0, 0});
  controller->CreateMoneyDrop(80, drop);
  EXPECT_EQ(GameData::userData.money, 80);
  // The number of items varies between 10 and 19 and has no bearing on the credit, which is the
  // full 80 before any item moves.
  const int scattered = Lent(ItemType::MONEY);
  EXPECT_GE(scattered, 10);
  EXPECT_LE(scattered, 19);
  RunFor(1.0);
  for (auto& copy : items->Pool(ItemType::MONEY)->pool) {
    if (!copy || !copy->isUsing) continue;
    // Loot may land up to 3 units from the drop point on each axis; the small margin allows for
    // float rounding.
    const glm::vec3 at = copy->transform()->position();
    EXPECT_LE(std::abs(at.x), 3.0f + 1e-3f);
    EXPECT_LE(std::abs(at.z), 3.0f + 1e-3f);
  }
  EXPECT_EQ(Lent(ItemType::MONEY), scattered);  // still lying there
  RunFor(0.8);
  EXPECT_EQ(Lent(ItemType::MONEY), 0);  // flown to the player and back in the pool
  EXPECT_EQ(GameData::userData.money, 80);
}

TEST_F(CashierMoneyTest, AMoneyPickupFliesToThePlayerAndPaysOneOnlyToThePlayer) {
  GameData::Instance();
  GameObject* pickupObject = GameObject::Create("Pickup");
  pickupObject->transform()->SetPosition({3, 0, 0});
  auto* pickup = pickupObject->AddComponent<LocationMoney>();
  GameObject* bundle = GameObject::Create("Bundle", pickupObject);
  pickup->itemMoney = bundle->AddComponent<ItemBase>();
  GameObject* other = GameObject::Create("Customer");
  other->tag = "Customer";
  Collider* otherBody = other->AddComponent<Collider>();
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->transform()->SetPosition({0, 0, 0});
  Collider* body = player->AddComponent<Collider>();
  Frames(1);

  // A body with another tag must leave the pickup standing and unpaid, even with time for a whole
  // flight to pass.
  pickup->OnTriggerEnter(*otherBody);
  RunFor(0.3);
  EXPECT_TRUE(pickupObject->activeSelf());
  pickup->OnTriggerEnter(*body);
  EXPECT_TRUE(pickup->itemMoney->isMoving);
  RunFor(0.3);
  EXPECT_FALSE(pickupObject->activeSelf());
  EXPECT_EQ(GameData::userData.money, 1);
  // After the flight the bundle must hang under its pickup object, even though that object is now
  // switched off.
  EXPECT_EQ(bundle->transform()->parent(), pickupObject->transform());
}

// The desk is served by the player or by a cashier worker; something else that carries
// the cashier's tag does not serve.
TEST_F(CashierMoneyTest, OnlyThePlayerOrACashierWorkerServesAtTheDesk) {
  auto* trigger = desk->gameObject()->AddComponent<Collider>();
  trigger->isTrigger = true;
  trigger->size = glm::vec2(3);
  trigger->Rebuild();
  auto walkIn = [&](const char* tag, bool isWorker) {
    GameObject* g = GameObject::Create(tag);
    g->tag = tag;
    g->transform()->SetPosition({0, 0, 10});
    auto* body = g->AddComponent<Collider>();
    body->shape = ColliderShape::Circle;
    body->radius = 0.3f;
    body->Rebuild();
    g->AddComponent<Rigidbody>()->bodyType = BodyType::Dynamic;
    g->GetComponent<Rigidbody>()->Refresh();
    if (isWorker) g->AddComponent<PlayerAICashierController>();
    Frames(2);
    g->transform()->SetPosition({0, 0, 0});
    Frames(2);
    return g;
  };
  walkIn(GameConfig::TAG_CASHER.data(), false);
  EXPECT_TRUE(desk->cashiers.empty());
  GameObject* worker = walkIn(GameConfig::TAG_CASHER.data(), true);
  ASSERT_EQ(desk->cashiers.size(), 1u);
  EXPECT_EQ(desk->cashiers.front().Get(), worker);
  GameObject* player = walkIn(GameConfig::TAG_PLAYER.data(), false);
  ASSERT_EQ(desk->cashiers.size(), 2u);
  EXPECT_EQ(desk->cashiers.back().Get(), player);
}

class AtmTest : public FloorTest {
protected:
  LocationATM* atm = nullptr;
  GameObject* notice = nullptr;
  Image* fill = nullptr;
  PopupToastMessage* toast = nullptr;
  void SetUp() override {
    FloorTest::SetUp();
    UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameObject* toastObject = GameObject::Create("Toast");
    toast = toastObject->AddComponent<PopupToastMessage>();
    toast->textContent = GameObject::Create("Text", toastObject)->AddComponent<Text>();
    ui->toast = toast;
    GameObject* g = GameObject::Create("ATM");
    atm = g->AddComponent<LocationATM>();
    atm->_locationType = LocationType::ATM;
    notice = GameObject::Create("Notice", g);
    notice->SetActive(false);
    atm->objNoticeAll = notice;
    fill = GameObject::Create("Fill", g)->AddComponent<Image>();
    atm->imgProgress = fill;
    atm->txtMoney = GameObject::Create("Amount", g)->AddComponent<Text>();
    atm->timeDistanceActive = 10;
    MediationAds::instance = GameObject::Create("Ads")->AddComponent<NoAds>();
    Frames(1);
  }
};

TEST_F(AtmTest, AnOfferStandsFiveSecondsOutOfEveryCycleAndWithoutAVideoPaysNothing) {
  // The first check falls just before the ten seconds are up and the next at about 10.1. The offer
  // then has to last through that check and be gone 5.1 seconds later.
  RunFor(9.8);
  EXPECT_FALSE(atm->isAbleToVideo);
  RunFor(0.3);
  ASSERT_TRUE(atm->isAbleToVideo);
  EXPECT_TRUE(notice->activeSelf());
  // The offer is worked out again from the formula: 1.3 times the bonus is cut down to a whole
  // number first, then 2 is added.
  EXPECT_EQ(atm->quantityMoneyBonus, 2 + static_cast<int>(1.3f * GameData::Instance()->GetMoneyBonusProcess(1)));
  EXPECT_EQ(atm->txtMoney->text, std::to_string(atm->quantityMoneyBonus));
  RunFor(5.1);
  EXPECT_FALSE(atm->isAbleToVideo);  // closed by itself
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(atm->isCountTime);

  // The next offer; the player already stands there: the fill starts at once.
  atm->isRequestOpenVideo = true;
  // The frame limit turns an offer that never comes into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 11 * 60 && !atm->isAbleToVideo; ++i) Frames(1);
  ASSERT_TRUE(atm->isAbleToVideo);
  // Half full after 0.75 s means a wait of 1.5 s in all. The further 0.8 s goes just past that, to
  // where the video has been requested and has failed.
  RunFor(0.75);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f);
  RunFor(0.8);
  // The video was asked for and failed: no money, the notice, counting again.
  EXPECT_FALSE(atm->isAbleToVideo);
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_EQ(toast->textContent->text, GameConfig::ERROR_VIDEO);
  EXPECT_TRUE(atm->isCountTime);
  // The count must start over from zero after a failure; a count that carried on from its old
  // value would bring the next offer too soon.
  EXPECT_LT(atm->timeCountTemp, 1.0f);
}

TEST_F(AtmTest, AWatchedVideoPaysTheOfferAndTheMachineSlidesItsBillsOut) {
  GameObject* look = Instantiate(Resources::Load("templates/visual/places/ATM"), atm->gameObject());
  ASSERT_NE(look, nullptr);
  atm->atmAnim = look->GetComponent<Animator>();
  ASSERT_NE(atm->atmAnim.Get(), nullptr);
  // Every video is watched to its end.
  MediationAds::instance = GameObject::Create("WatchedAds")->AddComponent<MediationAds>();
  atm->isRequestOpenVideo = true;
  for (int i = 0; i < 11 * 60 && !atm->isAbleToVideo; ++i) Frames(1);
  ASSERT_TRUE(atm->isAbleToVideo);
  const int offer = atm->quantityMoneyBonus;
  const double before = GameData::userData.money;
  EXPECT_EQ(atm->atmAnim->currentClipName(), "Idle");
  RunFor(atm->timeWaitShowVideo + 0.1);
  EXPECT_EQ(GameData::userData.money, before + offer);
  EXPECT_EQ(atm->atmAnim->currentClipName(), "Pay");
  EXPECT_TRUE(toast->textContent->text.empty());
}

TEST_F(AtmTest, StandingAtTheAtmWithoutAnOfferDoesNothing) {
  atm->isRequestOpenVideo = true;
  // Three seconds is well short of the ten-second count, so no offer can open while the player
  // stands there.
  RunFor(3);
  EXPECT_EQ(fill->fillAmount, 1.0f);  // untouched
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_TRUE(toast->textContent->text.empty());
}

}  // namespace
}  // namespace sf::test
