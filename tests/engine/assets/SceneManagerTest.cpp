/*
 * Loads whole scenes through SceneManager and checks the wiring, overrides, replacement of the old
 * scene and load events. LoadSceneNow acts at once and returns success, while LoadScene waits for
 * the end of the frame, so its tests run Frames before they look at the result. A failed load
 * leaves the current scene running and puts its reason in lastError. Wake and destroy messages are
 * read from the shared AssetProbe::journal.
 */
#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/AssetsFixture.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"

namespace sf::test {
namespace {

class SceneManagerTest : public AssetsTest {
protected:
  // Splits a path at its first slash: "Store/Aisle/Shelf2" finds the root "Store" and then the
  // child "Aisle/Shelf2". Without a slash, substr takes the whole text and the root is returned.
  // The rest is passed on by pointer, so the path must be null-terminated.
  static GameObject* Find(const char* path) {
    const std::string_view p(path);
    const size_t slash = p.find('/');
    GameObject* root = GameObject::Find(p.substr(0, slash));
    return slash == std::string_view::npos ? root : Child(root, path + slash + 1);
  }
};

TEST_F(SceneManagerTest, SceneWithTemplatesIsWiredBeforeAnythingWakes) {
  std::vector<std::string> loaded;
  // The callback notes the journal's size at the moment it runs, which shows whether the event
  // comes before or after the wakes. The subscription must stay in a variable, because dropping it
  // ends the calls.
  auto subscription = SceneManager::OnSceneLoaded([&](const std::string& name) {
    loaded.push_back(name + " with " + std::to_string(AssetProbe::journal.size()) + " awake");
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Store")) << SceneManager::lastError();
  EXPECT_EQ(SceneManager::activeSceneName(), "Store");
  EXPECT_TRUE(SceneManager::lastError().empty());

  GameObject* manager = Find("Manager");
  GameObject* cashier = Find("Store/Cashier");
  GameObject* shelf = Find("Store/Aisle/Shelf2");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(cashier, nullptr);
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(manager->scene(), engine.activeScene());
  EXPECT_EQ(manager->transform()->parent(), nullptr);

  // Every Awake saw its references, whichever object was declared first.
  EXPECT_EQ(AssetProbe::journal, (std::vector<std::string>{
                                     "manager: target=Cashier peer=shelf",
                                     "cashier: target=- peer=manager",
                                     "shelf: target=- peer=manager",
                                     "door2: target=Cashier peer=-",
                                     "crate: target=Lid peer=-",
                                     "sign: target=Shelf2 peer=-",
                                 }));
  // Six equals the number of journal entries above, so the event is sent once, after every probe
  // has woken.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Store with 6 awake"}));
  EXPECT_EQ(Probe(cashier)->anchors[1].Get(), Find("Store/Aisle/Shelf2/Door")->transform());
}

// Uses two instances of one template in the same scene: Shelf2 with overrides, and one left mostly
// as the template has it.
TEST_F(SceneManagerTest, InstanceOverridesApplyOnTopOfTheTemplate) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Store")) << SceneManager::lastError();
  GameObject* shelf = Find("Store/Aisle/Shelf2");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->transform()->localPosition(), glm::vec3(5, 0, 2));  // transform override
  EXPECT_TRUE(glm::all(glm::epsilonEqual(shelf->transform()->forward(), glm::vec3(1, 0, 0), 1e-5f)));  // kept
  EXPECT_EQ(Probe(shelf)->count, 9);                                    // field override
  EXPECT_EQ(Probe(shelf)->label, "shelf");                              // template value kept
  EXPECT_EQ(Probe(shelf)->anchor.Get(), Child(shelf, "Door")->transform());  // template's own wiring
  EXPECT_EQ(Probe(shelf)->peer.Get(), Probe(Find("Manager")));          // reference override
  // Lists are replaced, not merged: the plain instance below has two anchors and this one only the
  // one from its override.
  ASSERT_EQ(Probe(shelf)->anchors.size(), 1u);                          // a shorter list replaces
  EXPECT_EQ(Probe(shelf)->anchors[0].Get(), Find("Store/Cashier")->transform());
  AssetProbe* door = Probe(Child(shelf, "Door"));
  EXPECT_EQ(door->label, "door2");                                      // override by path
  EXPECT_EQ(door->target.Get(), Find("Store/Cashier"));                 // replaces the template's "Shelf"
  EXPECT_NE(Child(shelf, "Sign"), nullptr);                             // extra child
  // The second, unnamed instance keeps the template's name and is switched off.
  GameObject* plain = Child(Find("Store"), "Aisle/Shelf");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->activeSelf());
  // The count is 4 here against 9 on Shelf2, so an override changes its own instance and not the
  // shared template.
  EXPECT_EQ(Probe(plain)->count, 4);
  EXPECT_EQ(Probe(plain)->anchors.size(), 2u);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveASceneChange) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Store"));
  GameObject* keeper = GameObject::Create("Keeper");
  engine.DontDestroyOnLoad(keeper);
  // The Ref turns empty when its object is destroyed, so it can be tested after the scene change,
  // when a raw pointer could not.
  Ref<GameObject> manager = Find("Manager");
  // Leaves only the messages of the change itself for the checks below.
  AssetProbe::journal.clear();
  int calls = 0;
  auto subscription = SceneManager::OnSceneLoaded([&](const std::string&) { ++calls; });

  SceneManager::LoadScene("Other");
  EXPECT_EQ(SceneManager::activeSceneName(), "Store");  // not before the end of the frame
  EXPECT_TRUE(manager);
  Frames();
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  EXPECT_FALSE(manager);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  ASSERT_NE(GameObject::Find("OtherRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("OtherRoot")->scene(), engine.activeScene());
  EXPECT_EQ(calls, 1);
  // The old scene heard its end, then the new one woke; the loading holders are gone.
  EXPECT_EQ(AssetProbe::journal.back(), "other: target=- peer=-");
  // Searched for instead of indexed, since other objects of the old scene may also report their
  // end.
  EXPECT_NE(std::find(AssetProbe::journal.begin(), AssetProbe::journal.end(), "manager: destroyed"),
            AssetProbe::journal.end());
  EXPECT_EQ(engine.objectCount(), 2u);  // Keeper and OtherRoot
}

TEST_F(SceneManagerTest, MissingOrBrokenSceneIsReportedAndTheCurrentSceneStays) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
  // Root, scene id and name are kept from before the failures, to show that the same scene goes on
  // and was not loaded afresh.
  Ref<GameObject> root = GameObject::Find("OtherRoot");
  const SceneId scene = engine.activeScene();
  int calls = 0;
  auto subscription = SceneManager::OnSceneLoaded([&](const std::string&) { ++calls; });
  struct Case {
    const char* name;
    const char* says;
  };
  // The rows fail at different stages: no file, a bad object, text that is not JSON, and names
  // refused before a file is looked for.
  const Case cases[] = {
      {"Missing", "Scene \"Missing\" not loaded: scenes/Missing: no such file"},
      {"Broken", "scenes/Broken.json: object \"Bad\", key \"components[0].type\": unknown component type"},
      {"NotJson", "NotJson.json: "},
      {"../templates/Shelf", "No scene named"},
      {"", "No scene named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneManager::LoadScene(c.name);
    Frames();
    // The error is read after Frames because LoadScene only asks for the load.
    EXPECT_NE(SceneManager::lastError().find(c.says), std::string::npos) << SceneManager::lastError();
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
    EXPECT_EQ(engine.activeScene(), scene);
    EXPECT_TRUE(root);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(engine.objectCount(), 1u);  // nothing of the broken file is left
  }
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
}

TEST_F(SceneManagerTest, DroppedSubscriptionHearsNoMoreLoads) {
  int calls = 0;
  auto subscription = SceneManager::OnSceneLoaded([&](const std::string&) { ++calls; });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
  // Moving hands the subscription over, so the second load is still heard; after Reset the third
  // is not, which makes two calls.
  SceneManager::Subscription moved = std::move(subscription);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
  moved.Reset();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Other"));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace sf::test
