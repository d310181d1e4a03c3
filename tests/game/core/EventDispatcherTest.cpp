#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Shared by all the listeners so that the order between them can be seen. The fixture empties it
// before each test, and a test that posts in several rounds must clear it in between.
std::vector<std::string> calls;

// A listener component: notes each call as "<object>.<operation>" and runs `onEvent`.
class Ear : public Component {
public:
  SF_COMPONENT(Ear)
  std::function<void()> onEvent;
  Component* lastSender = nullptr;
  std::any lastParam;

  void OnEvent(Component* sender, const std::any& param) {
    // The call is logged before the hook runs, so a listener whose hook throws still leaves its
    // line in the log.
    calls.push_back(name() + ".OnEvent");
    lastSender = sender;
    lastParam = param;
    if (onEvent) onEvent();
  }
  void OnPing() { calls.push_back(name() + ".OnPing"); }
  // Builds a new listener on each call. Removal still works with it, because two listeners with
  // the same owner and the same member function compare equal.
  EventListener Listener() { return EventListener(this, &Ear::OnEvent); }
};

// Registers when enabled and removes the same listener when disabled, as the game's
// screens and characters do.
class TestScreen : public Component {
public:
  SF_COMPONENT(TestScreen)
  int refreshes = 0;
  bool isClosingOnRefresh = false;  // a popup that closes itself when money changes
  void Refresh() {
    ++refreshes;
    if (isClosingOnRefresh) gameObject()->SetActive(false);
  }
  void OnEnable() override {
    EventDispatcherExtension::RegisterListener(this, EventID::UPDATE_MONEY, EventListener(this, &TestScreen::Refresh));
  }
  void OnDisable() override {
    EventDispatcher::Instance()->RemoveListener(EventID::UPDATE_MONEY, EventListener(this, &TestScreen::Refresh));
  }
};

class EventDispatcherTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  using Lines = std::vector<std::string>;

  EventDispatcher* bus() { return EventDispatcher::Instance(); }
  Ear* MakeEar(const std::string& name) { return GameObject::Create(name)->AddComponent<Ear>(); }
  // The bus names itself as the sender because a post with a null sender is refused with an
  // exception.
  void Post(EventID id = EventID::UPDATE_MONEY) { bus()->PostEvent(id, bus()); }
};

TEST_F(EventDispatcherTest, PostWithoutListenersChangesNothing) {
  EXPECT_NO_THROW(Post());
  EXPECT_EQ(bus()->ListenerCount(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, CallsListenersInRegistrationOrderWithSenderAndParam) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  // b is registered before a although it was created after it, so the expected log tells
  // registration order from creation order.
  bus()->RegisterListener(EventID::UPDATE_MONEY, b->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  bus()->RegisterListener(EventID::UPDATE_STAFF, EventListener(a, &Ear::OnPing));
  EXPECT_EQ(bus()->ListenerCount(), 2);  // events, not listeners

  bus()->PostEvent(EventID::UPDATE_MONEY, b, 42);
  EXPECT_EQ(calls, (Lines{"b.OnEvent", "a.OnEvent"}));
  EXPECT_EQ(a->lastSender, b);
  EXPECT_EQ(std::any_cast<int>(a->lastParam), 42);

  EventDispatcherExtension::PostEvent(a, EventID::UPDATE_MONEY);  // the shorthand: empty param
  EXPECT_EQ(a->lastSender, a);
  EXPECT_FALSE(a->lastParam.has_value());
}

TEST_F(EventDispatcherTest, FailingListenerIsRemovedAndTheOthersStillCalled) {
  // Whatever a listener throws, the post goes on and the poster never sees it.
  const std::vector<std::function<void()>> failures = {
      [] { throw std::runtime_error("broken screen"); },
      [] { throw 7; },
  };
  // One failure is a standard exception and the other a plain int, so a handler for std::exception
  // alone would not pass. The second post in each round shows that b has been taken off while a
  // and c stay.
  for (const auto& fail : failures) {
    bus()->ClearAllListener();
    calls.clear();
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* c = MakeEar("c");
    b->onEvent = fail;
    for (Ear* e : {a, b, c}) bus()->RegisterListener(EventID::UPDATE_MONEY, e->Listener());

    EXPECT_NO_THROW(Post());
    EXPECT_EQ(calls, (Lines{"a.OnEvent", "b.OnEvent", "c.OnEvent"}));
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Lines{"a.OnEvent", "c.OnEvent"}));
  }
}

TEST_F(EventDispatcherTest, FailingOnlyListenerTakesItsEventAway) {
  Ear* a = MakeEar("a");
  a->onEvent = [] { throw std::logic_error("no profile"); };
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  // The same listener also sits under a second event. Its failure under UPDATE_MONEY must cost it
  // that registration alone, so the count of events goes from 2 to 1 and not to 0.
  bus()->RegisterListener(EventID::BONUS_BOOSTER, a->Listener());
  ASSERT_EQ(bus()->ListenerCount(), 2);
  Post(EventID::UPDATE_MONEY);
  EXPECT_EQ(bus()->ListenerCount(), 1);
  calls.clear();
  Post(EventID::UPDATE_MONEY);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, ListenerAddedDuringPostIsFirstCalledByTheNextPost) {
  Ear* a = MakeEar("a");
  Ear* late = MakeEar("late");
  a->onEvent = [&] { bus()->RegisterListener(EventID::UPDATE_MONEY, late->Listener()); };
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  Post();
  EXPECT_EQ(calls, (Lines{"a.OnEvent"}));
  calls.clear();
  // Without this reset the second post would register "late" once more.
  a->onEvent = nullptr;
  Post();
  EXPECT_EQ(calls, (Lines{"a.OnEvent", "late.OnEvent"}));
}

TEST_F(EventDispatcherTest, ListenerRemovingLaterOnesMidPostStaysInRange) {
  // Each mutation runs inside the first listener's call; ASan watches the walk.
  struct Case {
    const char* what;
    std::function<void(EventDispatcher*, Ear* b, Ear* c)> mutate;
    Lines expected;
  };
  // The list holds three listeners when the post starts and two or one when the first callback
  // returns, so a walk bounded by the starting size would read past the end.
  const Case cases[] = {
      {"removes the last", [](EventDispatcher* d, Ear*, Ear* c) { d->RemoveListener(EventID::UPDATE_MONEY, c->Listener()); },
       {"a.OnEvent", "b.OnEvent"}},
      {"removes both later",
       [](EventDispatcher* d, Ear* b, Ear* c) {
         d->RemoveListener(EventID::UPDATE_MONEY, b->Listener());
         d->RemoveListener(EventID::UPDATE_MONEY, c->Listener());
       },
       {"a.OnEvent"}},
  };
  for (const auto& tc : cases) {
    bus()->ClearAllListener();
    calls.clear();
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* c = MakeEar("c");
    a->onEvent = [&] { tc.mutate(bus(), b, c); };
    for (Ear* e : {a, b, c}) bus()->RegisterListener(EventID::UPDATE_MONEY, e->Listener());
    Post();
    EXPECT_EQ(calls, tc.expected) << tc.what;
  }
}

TEST_F(EventDispatcherTest, ListenersChangingTheListMidPostCostNoNeighbourItsCall) {
  // Every listener registered when the post starts and still registered when its turn
  // comes is called once, however the ones before it change the list.
  struct Case {
    const char* what;
    // Gets self as well as the later listeners, since removing the entry being called shifts those
    // behind it: in [self, b, c] b moves from index 1 to 0, and a walk going on at index 1 would
    // skip it.
    std::function<void(EventDispatcher*, Ear* self, Ear* b, Ear* c)> mutate;  // run by `self`
    Lines expected;
  };
  const Case cases[] = {
      {"self removes itself (a screen closing on the event)",
       [](EventDispatcher* d, Ear* self, Ear*, Ear*) { d->RemoveListener(EventID::UPDATE_MONEY, self->Listener()); },
       {"self.OnEvent", "b.OnEvent", "c.OnEvent"}},
      {"self removes itself and b",
       [](EventDispatcher* d, Ear* self, Ear* b, Ear*) {
         d->RemoveListener(EventID::UPDATE_MONEY, self->Listener());
         d->RemoveListener(EventID::UPDATE_MONEY, b->Listener());
       },
       {"self.OnEvent", "c.OnEvent"}},
      {"self removes itself, registers again and removes b",
       [](EventDispatcher* d, Ear* self, Ear* b, Ear*) {
         // With the stale entry last, the list goes from [self, b, c, stale] to [b, c, stale],
         // then [b, c, stale, self], then [c, stale, self]. The new registration belongs to the
         // next post, so self is not called again and c comes next.
         d->RemoveListener(EventID::UPDATE_MONEY, self->Listener());
         d->RegisterListener(EventID::UPDATE_MONEY, self->Listener());
         d->RemoveListener(EventID::UPDATE_MONEY, b->Listener());
       },
       {"self.OnEvent", "c.OnEvent"}},
      {"self posts again and takes itself off inside it",
       [](EventDispatcher* d, Ear* self, Ear*, Ear*) {
         self->onEvent = nullptr;
         d->RemoveListener(EventID::UPDATE_MONEY, self->Listener());
         // The inner post runs to its end first and reaches b and c, self being gone from the
         // list. The outer post then resumes and calls b and c for its own turn, which gives both
         // of them twice in the log.
         d->PostEvent(EventID::UPDATE_MONEY, d);
       },
       {"self.OnEvent", "b.OnEvent", "c.OnEvent", "b.OnEvent", "c.OnEvent"}},
      {"self clears the bus", [](EventDispatcher* d, Ear*, Ear*, Ear*) { d->ClearAllListener(); }, {"self.OnEvent"}},
      {"self leaves and drops the stale listener after it",
       [](EventDispatcher* d, Ear* self, Ear*, Ear*) {
         // Two entries vanish in one callback, one at the walk's position and one behind it:
         // [self, b, c, stale] becomes [b, c].
         d->RemoveListener(EventID::UPDATE_MONEY, self->Listener());
         d->RemoveRedundancies();
       },
       {"self.OnEvent", "b.OnEvent", "c.OnEvent"}},
  };
  Ear* gone = MakeEar("gone");  // its owner is destroyed before any post
  // Taken while the owner is still alive; the copy outlives it and stands for a registration
  // nobody removed.
  const EventListener stale = gone->Listener();
  Destroy(gone->gameObject());
  Frames();
  for (const auto& tc : cases) {
    // Listeners of the previous case are still alive, so they would be called again if the bus
    // were not emptied here.
    bus()->ClearAllListener();
    calls.clear();
    Ear* self = MakeEar("self");
    Ear* b = MakeEar("b");
    Ear* c = MakeEar("c");
    self->onEvent = [&, self, b, c] { tc.mutate(bus(), self, b, c); };
    for (Ear* e : {self, b, c}) bus()->RegisterListener(EventID::UPDATE_MONEY, e->Listener());
    // Placed last, so a post that walks the whole list also meets an entry without a living owner.
    // A call to it would show up as an extra line in the log.
    bus()->RegisterListener(EventID::UPDATE_MONEY, stale);
    Post();
    EXPECT_EQ(calls, tc.expected) << tc.what;
  }
}

TEST_F(EventDispatcherTest, ScreenClosingOnTheEventLeavesTheNextScreenItsUpdate) {
  GameObject* popup = GameObject::Create("popup");
  auto* closing = popup->AddComponent<TestScreen>();
  closing->isClosingOnRefresh = true;
  auto* home = GameObject::Create("home")->AddComponent<TestScreen>();
  auto* shop = GameObject::Create("shop")->AddComponent<TestScreen>();
  Post();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(closing->refreshes, 1);
  EXPECT_EQ(home->refreshes, 1);
  EXPECT_EQ(shop->refreshes, 1);
}

TEST_F(EventDispatcherTest, EmptyingTheBusMidPostIsSafe) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  // Removes the entry being called and then the whole list, so on return the post has nothing left
  // to go on with. The two registrations of b are what the clear has to drop.
  a->onEvent = [&] {
    bus()->RemoveListener(EventID::UPDATE_MONEY, a->Listener());
    bus()->ClearAllListener();
  };
  b->onEvent = [] { throw std::runtime_error("late failure"); };
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, b->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, b->Listener());
  EXPECT_NO_THROW(Post());
  EXPECT_EQ(bus()->ListenerCount(), 0);
  // A new registration made after the clear is not touched by the old post.
  bus()->RegisterListener(EventID::UPDATE_MONEY, EventListener(a, &Ear::OnPing));
  EXPECT_EQ(bus()->ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, FailingListenerThatShuffledTheListRemovesOnlyItself) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Ear* c = MakeEar("c");
  // b takes a (before it) off the bus, then fails: b must go, c must stay.
  b->onEvent = [&] {
    // Removing a moves b from index 1 to 0 and c from 2 to 1. Dropping the failed listener by the
    // index it had when called would therefore hit c; the second post shows that c is the one
    // left.
    bus()->RemoveListener(EventID::UPDATE_MONEY, a->Listener());
    throw std::runtime_error("b fails");
  };
  for (Ear* e : {a, b, c}) bus()->RegisterListener(EventID::UPDATE_MONEY, e->Listener());
  EXPECT_NO_THROW(Post());
  calls.clear();
  Post();
  EXPECT_EQ(calls, (Lines{"c.OnEvent"}));
}

TEST_F(EventDispatcherTest, TwiceRegisteredIsCalledTwiceAndOneRemoveLeavesOne) {
  Ear* a = MakeEar("a");
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  Post();
  EXPECT_EQ(calls.size(), 2u);
  // Each removal takes off one matching registration. The event itself disappears from the count
  // when its last listener goes.
  bus()->RemoveListener(EventID::UPDATE_MONEY, a->Listener());
  calls.clear();
  Post();
  EXPECT_EQ(calls.size(), 1u);
  bus()->RemoveListener(EventID::UPDATE_MONEY, a->Listener());
  EXPECT_EQ(bus()->ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, RemovalMatchesSameOwnerAndSameOperationOnly) {
  Ear* a = MakeEar("a");
  Ear* other = MakeEar("other");
  // A lambda has no identity that could be compared from outside, so it can be removed only
  // through a copy of this very listener. Writing the same lambda again below makes a different
  // one.
  auto lambda = EventListener(a, [](Component*, const std::any&) { calls.push_back("lambda"); });
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, lambda);

  struct Case { const char* what; EventListener listener; };
  const Case misses[] = {
      {"same operation, other owner", other->Listener()},
      {"same owner, other operation", EventListener(a, &Ear::OnPing)},
      {"an equal-looking lambda", EventListener(a, [](Component*, const std::any&) { calls.push_back("lambda"); })},
  };
  // After each near miss both listeners must still answer, which shows that owner and operation
  // have to match together.
  for (const auto& m : misses) {
    bus()->RemoveListener(EventID::UPDATE_MONEY, m.listener);
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Lines{"a.OnEvent", "lambda"})) << m.what;
  }
  bus()->RemoveListener(EventID::UPDATE_MONEY, lambda);        // a copy of the one registered
  bus()->RemoveListener(EventID::UPDATE_MONEY, a->Listener());  // made afresh, still equal
  EXPECT_EQ(bus()->ListenerCount(), 0);
  EXPECT_NO_THROW(bus()->RemoveListener(EventID::UPDATE_STAFF, a->Listener()));  // no entry: silent
}

TEST_F(EventDispatcherTest, EnabledAndDisabledHundredTimesHoldsNoRegistration) {
  GameObject* go = GameObject::Create("home");
  auto* screen = go->AddComponent<TestScreen>();
  for (int i = 0; i < 100; ++i) {
    go->SetActive(false);
    go->SetActive(true);
  }
  go->SetActive(false);
  EXPECT_EQ(bus()->ListenerCount(), 0);
  go->SetActive(true);
  EXPECT_EQ(bus()->ListenerCount(), 1);
  Post();
  EXPECT_EQ(screen->refreshes, 1);
}

TEST_F(EventDispatcherTest, MisuseRaisesTheDocumentedErrors) {
  Ear* a = MakeEar("a");
  struct Case { std::function<void()> call; const char* message; };
  // The None cases also fix the order of the checks: registering looks at the callback before the
  // event, and posting looks at the event before the sender.
  const Case cases[] = {
      {[&] { bus()->RegisterListener(EventID::UPDATE_MONEY, {}); }, "AddListener, event UPDATE_MONEY, callback = null !!"},
      {[&] { bus()->RegisterListener(EventID::None, {}); }, "AddListener, event None, callback = null !!"},
      {[&] { bus()->RegisterListener(EventID::None, a->Listener()); }, "RegisterListener, event = None !!"},
      {[&] { bus()->PostEvent(EventID::None, nullptr); }, "PostEvent, event = None !!"},
      {[&] { bus()->PostEvent(EventID::UPDATE_STAFF, nullptr); }, "PostEvent, event UPDATE_STAFF, sender = null !!"},
      {[&] { bus()->RemoveListener(EventID::BONUS_BOOSTER, {}); }, "RemoveListener, event BONUS_BOOSTER, callback = null !!"},
      {[&] { bus()->RemoveListener(EventID::None, a->Listener()); }, "RemoveListener, event = None !!"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached when the call returns normally, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The refused calls must not leave an empty entry behind for their event.
  EXPECT_EQ(bus()->ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, ListenersOfDestroyedOwnersAreDroppedNeverCalled) {
  Ear* gone = MakeEar("gone");
  Ear* kept = MakeEar("kept");
  int freeCalls = 0;
  bus()->RegisterListener(EventID::UPDATE_MONEY, gone->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, kept->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, EventListener([&](Component*, const std::any&) { ++freeCalls; }));
  bus()->RegisterListener(EventID::UPDATE_STAFF, gone->Listener());
  // Here the owner is the game object and not a component; it goes stale in the same way when that
  // object is destroyed.
  bus()->RegisterListener(EventID::UPDATE_MACHINE, EventListener(gone->gameObject(), [](Component*, const std::any&) {}));
  Destroy(gone->gameObject());
  Frames();

  // A post reaching a stale listener drops it instead of calling into a freed object.
  Post(EventID::UPDATE_STAFF);
  // Three events had listeners. The staff event loses its only one during the post, which leaves
  // the money and machine events.
  EXPECT_EQ(bus()->ListenerCount(), 2);

  bus()->RemoveRedundancies();
  EXPECT_EQ(bus()->ListenerCount(), 1);  // the machine event lost its only listener
  Post();
  EXPECT_EQ(calls, (Lines{"kept.OnEvent"}));
  EXPECT_EQ(freeCalls, 1);  // no owner: never stale
}

TEST_F(EventDispatcherTest, InstanceMakesOneNamedBusAndIsNullNeverMakesOne) {
  EXPECT_TRUE(EventDispatcher::IsNull());
  EXPECT_TRUE(EventDispatcher::IsNull());
  // Asking IsNull twice must not create the bus as a side effect; the first object appears with
  // the call to Instance.
  EXPECT_EQ(engine.objectCount(), 0u);
  EventDispatcher* d = EventDispatcher::Instance();
  EXPECT_FALSE(EventDispatcher::IsNull());
  EXPECT_EQ(d->gameObject()->name, "Singleton EventDispatcher");
  EXPECT_EQ(EventDispatcher::Instance(), d);
  EXPECT_EQ(engine.objectCount(), 1u);

  Destroy(d->gameObject());
  Frames();
  EXPECT_TRUE(EventDispatcher::IsNull());
}

TEST_F(EventDispatcherTest, SceneBusRegistersItselfAndASecondBusDestroysItself) {
  auto* placed = GameObject::Create("SceneBus")->AddComponent<EventDispatcher>();
  EXPECT_EQ(EventDispatcher::Instance(), placed);
  auto* second = GameObject::Create("Duplicate")->AddComponent<EventDispatcher>();
  // Held as a Ref because the object is about to be destroyed: the Ref then reads as false, where
  // a raw pointer would dangle.
  Ref<GameObject> secondObject = second->gameObject();
  Frames();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(EventDispatcher::Instance(), placed);
}

TEST_F(EventDispatcherTest, SceneChangeGivesAFreshBusWithoutListeners) {
  engine.BeginScene("Map01");
  const SceneId first = engine.activeScene();
  Ear* a = MakeEar("a");
  EventDispatcher* old = bus();
  // The id is copied now, since the old bus is gone by the time the two are compared.
  const uint64_t oldId = old->GetInstanceID();
  old->RegisterListener(EventID::UPDATE_MONEY, a->Listener());

  // The new scene begins before the old one is destroyed, so there is an active scene for the
  // fresh bus to be created in.
  engine.BeginScene("Map02");
  engine.DestroySceneNow(first);
  EXPECT_TRUE(EventDispatcher::IsNull());
  EventDispatcher* fresh = EventDispatcher::Instance();
  EXPECT_NE(fresh->GetInstanceID(), oldId);
  EXPECT_EQ(fresh->gameObject()->name, "Singleton EventDispatcher");
  EXPECT_EQ(fresh->gameObject()->scene(), engine.activeScene());
  EXPECT_EQ(fresh->ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, SceneDestroyedByAListenerMidPostEndsSafely) {
  const SceneId first = engine.BeginScene("Map01");
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  a->onEvent = [&] {
    engine.BeginScene("Map02");
    engine.DestroySceneNow(first);  // takes the bus and b with it
    // Thrown when the bus that is posting no longer exists. Handling the failure must therefore
    // not reach for the listener list, and the walk must end without going on to b.
    throw std::runtime_error("the map is gone");
  };
  bus()->RegisterListener(EventID::UPDATE_MONEY, a->Listener());
  bus()->RegisterListener(EventID::UPDATE_MONEY, b->Listener());
  // Fetched before the post, as the callback destroys this bus; afterwards the pointer must not be
  // used, so the last check goes through the static IsNull.
  EventDispatcher* old = bus();
  EXPECT_NO_THROW(old->PostEvent(EventID::UPDATE_MONEY, old));
  EXPECT_EQ(calls, (Lines{"a.OnEvent"}));  // b went with the scene: never called
  EXPECT_TRUE(EventDispatcher::IsNull());
}

}  // namespace
}  // namespace sf::test
