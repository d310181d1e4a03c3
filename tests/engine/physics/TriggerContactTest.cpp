/*
 * Checks when trigger contacts are reported and to whom, by letting tagged objects overlap and
 * reading the lines their ContactRecorders wrote. Heard hands over the lines since the last call
 * and clears them, so each check covers only what happened after the one before, and some calls
 * are there just to empty the record. An overlap is reported as an enter on both sides and moving
 * apart as an exit, but switching off or destroying a side ends the contact with no exit. Contacts
 * come out of a physics step, so every change is followed by enough Frames for one to run.
 */
#include <box2d/box2d.h>

#include "tests/support/PhysicsFixture.h"

namespace sf::test {
namespace {

class TriggerContactTest : public PhysicsTest {};

TEST_F(TriggerContactTest, WalkingThroughATriggerEntersAndExitsOnceOnBothSidesWithTags) {
  GameObject* location = Location({0, 0, 0});
  GameObject* player = Character({-4, 0, 0});
  player->GetComponent<Rigidbody>()->velocity = {4, 0, 0};  // through the 2x2 square and out

  // At 4 units per second the player is near x = -2 now, near 0 at 1.0 s and near 8 at 3.0 s,
  // while the square spans -1 to 1.
  RunUntil(0.5);
  EXPECT_TRUE(Heard(location).empty());
  RunUntil(1.0);  // inside now
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  EXPECT_EQ(Heard(player), Lines{"enter Location"});
  RunUntil(3.0);  // out on the far side and well past it
  EXPECT_EQ(Heard(location), Lines{"exit Player"});
  EXPECT_EQ(Heard(player), Lines{"exit Location"});
  EXPECT_GT(X(player), 6.0f);  // a trigger never stops anyone
}

TEST_F(TriggerContactTest, ContactsNeedATriggerAndADynamicBodyOnOneSide) {
  struct Case {
    const char* what;
    bool otherIsTrigger;
    BodyType otherBody;  // Static means no Rigidbody at all
    bool isHeard;
  };
  const Case cases[] = {
      {"static trigger against a dynamic solid", false, BodyType::Dynamic, true},
      {"static trigger against a dynamic trigger", true, BodyType::Dynamic, true},
      {"static trigger against a static solid", false, BodyType::Static, false},
      {"static trigger against a kinematic solid", false, BodyType::Kinematic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* location = Location({0, 0, 0});
    GameObject* other = Make("other", "Other", {0.5f, 0, 0});
    AddCircle(other, 0.5f, c.otherIsTrigger);
    if (c.otherBody != BodyType::Static) other->AddComponent<Rigidbody>()->bodyType = c.otherBody;
    // The type is written after the component was added, so Refresh is called to bring the body in
    // line with it before the first step.
    if (auto* rb = other->GetComponent<Rigidbody>()) rb->Refresh();
    Frames(3);
    EXPECT_EQ(Heard(location), c.isHeard ? Lines{"enter Other"} : Lines{});
    // Both stand at the origin, so they must be gone before the next case puts its own pair there;
    // the extra frame lets Destroy take effect.
    Destroy(location);
    Destroy(other);
    Frames(1);
  }
}

TEST_F(TriggerContactTest, TwoSolidBodiesTouchingHearNothing) {
  GameObject* wall = Make("wall", "Wall", {1, 0, 0});
  AddBox(wall, {1, 4}, false);
  wall->AddComponent<ContactRecorder>();
  GameObject* player = Character({0, 0, 0});
  // The wall's near face is at x = 0.5, so the player is pressed against it for the whole run and
  // the silence is not for lack of touching.
  player->GetComponent<Rigidbody>()->velocity = {2, 0, 0};
  RunUntil(1.0);
  EXPECT_TRUE(Heard(wall).empty());
  EXPECT_TRUE(Heard(player).empty());
}

TEST_F(TriggerContactTest, ContactsArriveAfterTheStepWhenTheWorldCanChange) {
  GameObject* location = Location({0, 0, 0});
  // Adding a collider is refused by a locked world: this shows the call came after Step.
  Collider* added = nullptr;
  location->GetComponent<ContactRecorder>()->onEnter = [&](Collider&) {
    GameObject* marker = Make("marker", "Marker", {5, 0, 5});
    added = AddBox(marker, {1, 1}, true);
  };
  Character({0, 0, 0});
  Frames(2);
  // Also proves that the enter call came at all; without it the check below would have nothing to
  // look at.
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->isInWorld());
}

TEST_F(TriggerContactTest, EveryEnabledComponentOfBothObjectsHearsTheContact) {
  GameObject* location = Location({0, 0, 0});
  auto* second = location->AddComponent<ContactRecorder>();
  auto* off = location->AddComponent<ContactRecorder>();
  off->SetEnabled(false);
  Character({0, 0, 0});
  Frames(2);
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  // Heard gives the lines of one recorder only, so the second one has to be asked directly.
  EXPECT_EQ(second->Take(), Lines{"enter Player"});
  EXPECT_TRUE(off->Take().empty());
}

// Turning a body off, whichever way, drops its contacts without an exit; turning it back
// on while still overlapping enters again.
TEST_F(TriggerContactTest, SwitchingOffDropsContactsSilentlyAndSwitchingOnEntersAgain) {
  struct Case {
    const char* what;
    // Each case gets both objects and switches one of them, or a parent; the steps below stay the
    // same for every way of turning off.
    std::function<void(GameObject* player, GameObject* location, bool on)> turn;
  };
  const Case cases[] = {
      {"player object", [](GameObject* p, GameObject*, bool on) { p->SetActive(on); }},
      {"player collider", [](GameObject* p, GameObject*, bool on) { p->GetComponent<Collider>()->SetEnabled(on); }},
      {"location object", [](GameObject*, GameObject* l, bool on) { l->SetActive(on); }},
      {"location collider", [](GameObject*, GameObject* l, bool on) { l->GetComponent<Collider>()->SetEnabled(on); }},
      {"player's parent", [](GameObject* p, GameObject*, bool on) { p->transform()->parentObject()->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* location = Location({0, 0, 0});
    GameObject* holder = GameObject::Create("holder");
    GameObject* player = Character({0, 0, 0});
    // All cases use the parent, so that the last one can switch the player off without touching
    // the player itself.
    player->transform()->SetParent(holder);
    Frames(2);
    // These checks also empty both records, so an exit caused by the switch would stand out below.
    ASSERT_EQ(Heard(location), Lines{"enter Player"});
    ASSERT_EQ(Heard(player), Lines{"enter Location"});

    c.turn(player, location, false);
    Frames(5);
    EXPECT_TRUE(Heard(location).empty());
    EXPECT_TRUE(Heard(player).empty());

    c.turn(player, location, true);
    Frames(2);
    EXPECT_EQ(Heard(location), Lines{"enter Player"});
    EXPECT_EQ(Heard(player), Lines{"enter Location"});
    Destroy(location);
    // Takes the player along as its child; a player left behind would enter the next case's
    // location as well.
    Destroy(holder);
    Frames(1);
  }
}

TEST_F(TriggerContactTest, SwitchingOffAndOnBetweenStepsEntersOnceWithoutAnExit) {
  GameObject* location = Location({0, 0, 0});
  GameObject* player = Character({0, 0, 0});
  Frames(2);
  // Drops the first enter, so the one expected below is the new contact made after switching back
  // on.
  Heard(location);
  player->SetActive(false);
  player->SetActive(true);
  Frames(3);
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
}

// The portal: a location that switches the player off from inside its own enter call.
TEST_F(TriggerContactTest, SwitchingOffFromAnEnterCallDropsTheRestOfThatContact) {
  GameObject* location = Location({0, 0, 0});
  GameObject* player = Character({0, 0, 0});
  // Each side switches off the other, because the test must not rely on which of the two is told
  // first.
  location->GetComponent<ContactRecorder>()->onEnter = [&](Collider&) { player->SetActive(false); };
  player->GetComponent<ContactRecorder>()->onEnter = [&](Collider&) { location->SetActive(false); };
  Frames(5);
  const Lines location1 = Heard(location), player1 = Heard(player);
  // Whichever side heard first switched the other off: exactly one enter, no exit.
  EXPECT_EQ(location1.size() + player1.size(), 1u);
}

TEST_F(TriggerContactTest, DestroyingEitherSideMidContactIsSilentAndFreesTheBody) {
  for (bool destroyPlayer : {true, false}) {
    SCOPED_TRACE(destroyPlayer ? "player destroyed" : "location destroyed");
    GameObject* location = Location({0, 0, 0});
    GameObject* player = Character({0, 0, 0});
    player->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    Frames(2);
    ASSERT_EQ(Heard(location), Lines{"enter Player"});
    Heard(player);
    PhysicsWorld* world = engine.FindSystem<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    // One body for each object; the counts of 1 and 0 below show that a destroyed object's body
    // leaves the world too.
    ASSERT_EQ(world->bodyCount(), 2u);

    GameObject* survivor = destroyPlayer ? location : player;
    Destroy(destroyPlayer ? player : location);
    // The player drifts less than 0.2 units in this time and would still be inside the square, so
    // an exit could not come from walking out.
    Frames(10);
    EXPECT_TRUE(Heard(survivor).empty());
    EXPECT_EQ(world->bodyCount(), 1u);
    Destroy(survivor);
    Frames(1);
    EXPECT_EQ(world->bodyCount(), 0u);
  }
}

TEST_F(TriggerContactTest, DestroyingTheOtherSideFromAnEnterCallIsSafe) {
  GameObject* location = Location({0, 0, 0});
  GameObject* player = Character({0, 0, 0});
  location->GetComponent<ContactRecorder>()->onEnter = [&](Collider&) { Destroy(player); };
  Frames(5);
  // The enter stays on record although its other side was destroyed during the call, and no exit
  // follows it in the later steps.
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>()->bodyCount(), 1u);
}

TEST_F(TriggerContactTest, AStaticTriggerFollowsItsMovedObject) {
  GameObject* location = Location({10, 0, 0});
  GameObject* player = Character({0, 0, 0});
  Frames(3);
  EXPECT_TRUE(Heard(location).empty());

  location->transform()->SetPosition({0.5f, 0, 0});
  Frames(2);
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  location->transform()->SetPosition({-10, 0, 0});
  Frames(2);
  // Moving the trigger away ends the contact with an exit, unlike switching it off.
  EXPECT_EQ(Heard(location), Lines{"exit Player"});
  EXPECT_NEAR(X(player), 0.0f, 1e-4f);  // the standing character was not pushed
}

TEST_F(TriggerContactTest, AChildTriggerFollowsItsMovingParentCharacter) {
  // The player's catch trigger: a child object with a trigger, touching other characters.
  GameObject* player = Character({0, 0, 0});
  GameObject* catcher = Make("catch", "Catch", {0, 0, 0});
  catcher->transform()->SetParent(player, false);
  AddCircle(catcher, 1.0f, true);
  catcher->AddComponent<ContactRecorder>();
  Character({6, 0, 0}, "Thief");
  player->GetComponent<Rigidbody>()->velocity = {4, 0, 0};
  // The player is near x = 2, so the catch circle of radius 1 reaches about x = 3, well short of
  // the thief at 6.
  RunUntil(0.5);
  EXPECT_TRUE(Heard(catcher).empty());
  RunUntil(1.5);
  // The player is missing from the lines although the circle surrounds it: a child's collider sits
  // on its parent's body, and shapes of one body do not touch each other.
  EXPECT_EQ(Heard(catcher), Lines{"enter Thief"});
}

TEST_F(TriggerContactTest, TeleportingACharacterMovesItsBody) {
  GameObject* location = Location({20, 0, 0});
  GameObject* player = Character({0, 3, 0});
  Frames(2);
  player->transform()->SetPosition({20, 3, 0});
  Frames(2);
  // The location is at height 0 and the player at 3, yet they meet: contacts look only at x and z.
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  // Still at 20 after a step, so the body took the new position instead of pulling the object back
  // to its old one.
  EXPECT_NEAR(X(player), 20.0f, 1e-4f);
  EXPECT_FLOAT_EQ(player->transform()->position().y, 3.0f);  // height is the object's own
}

TEST_F(TriggerContactTest, ATurnedAndScaledBoxCoversTheTurnedFloorArea) {
  // A long thin trigger turned by 90 degrees lies along z instead of x.
  GameObject* location = Make("location", "Location", {0, 0, 0});
  location->transform()->SetEulerAngles({0, 90, 0});
  location->transform()->SetLocalScale({2, 1, 1});
  AddBox(location, {4, 0.5f}, true);  // 8 x 0.5 before the turn
  location->AddComponent<ContactRecorder>();
  GameObject* along = Character({0, 0, 3}, "Along");
  GameObject* across = Character({3, 0, 0}, "Across");
  Frames(2);
  // Turned, the box spans -4 to 4 along z and only -0.25 to 0.25 along x. Without the turn it
  // would report Across in place of Along.
  EXPECT_EQ(Heard(location), Lines{"enter Along"});
  (void)along;
  (void)across;
}

TEST_F(TriggerContactTest, TheFirstColliderMakesTheEnginesPhysicsSystem) {
  // Has to come before anything that adds a collider, since the first one brings the system into
  // being.
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>(), nullptr);
  Location({0, 0, 0});
  ASSERT_NE(engine.FindSystem<PhysicsWorld>(), nullptr);
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>(), &engine.System<PhysicsWorld>());
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>()->bodyCount(), 1u);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST_F(TriggerContactTest, AnOffsetShapeTurnsWithItsObject) {
  // A quarter turn about +y takes local +x to world -z.
  GameObject* location = Make("location", "Location", {0, 0, 0});
  location->transform()->SetEulerAngles({0, 90, 0});
  Collider* c = AddCircle(location, 0.5f, true);
  c->center = {2, 0};
  // The offset was set after AddCircle had already made the shape, so the shape has to be built
  // again to take it in.
  c->Rebuild();
  location->AddComponent<ContactRecorder>();
  // Each character marks one possible outcome: Mirror would be heard if the turn went the wrong
  // way, Unturned if the offset ignored it, and Turned when it is right.
  Character({0, 0, 2}, "Mirror");
  Character({2, 0, 0}, "Unturned");
  Character({0, 0, -2}, "Turned");
  Frames(2);
  EXPECT_EQ(Heard(location), Lines{"enter Turned"});
  // The footprint has to agree with where the contact was felt: local (2, 0) lands at x = 0, z =
  // -2.
  const glm::vec2 f = c->Footprint().center;
  EXPECT_NEAR(f.x, 0.0f, 1e-4f);
  EXPECT_NEAR(f.y, -2.0f, 1e-4f);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST_F(TriggerContactTest, AColliderTakenOutOfADestroyedCharacterGetsABodyOfItsOwn) {
  GameObject* player = Character({0, 0, 0});
  GameObject* zone = Make("zone", "Zone", {0, 0, 0});
  zone->transform()->SetParent(player, false);
  AddBox(zone, {2, 2}, true);
  zone->AddComponent<ContactRecorder>();
  Frames(2);
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>()->bodyCount(), 1u);  // one body, two colliders

  // Must come before Destroy, or the zone would go with its parent. The cast picks the Transform
  // overload, as SetParent takes a GameObject too and a bare nullptr would fit both.
  zone->transform()->SetParent(static_cast<Transform*>(nullptr));
  Destroy(player);
  Frames(2);
  // The body that the zone shared went with the player, so this one must be new.
  EXPECT_NE(engine.FindSystem<PhysicsWorld>()->BodyOf(*zone), nullptr);
  Character({0.5f, 0, 0}, "Customer");
  Frames(2);
  // The record was not emptied before, so this also shows that the zone never reported the player
  // it was part of.
  EXPECT_EQ(Heard(zone), Lines{"enter Customer"});
  // The zone's own body and the customer's; the player's is gone.
  EXPECT_EQ(engine.FindSystem<PhysicsWorld>()->bodyCount(), 2u);
}

}  // namespace
}  // namespace sf::test
