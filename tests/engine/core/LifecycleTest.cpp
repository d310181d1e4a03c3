#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

std::vector<std::string> callbackJournal;

// Writes every callback it receives, prefixed with its object's name.
class Recorder : public Component {
public:
  SF_COMPONENT(Recorder)
  void Note(const char* what) { callbackJournal.push_back(name() + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  std::function<void(Recorder&)> onUpdate;
};

// Classes that override only some of the per-frame calls.
class UpdateOnly : public Component {
public:
  SF_COMPONENT(UpdateOnly)
  void Update() override { callbackJournal.push_back(name() + ".Update"); }
};
class FixedAndLate : public Component {
public:
  SF_COMPONENT(FixedAndLate)
  void FixedUpdate() override { callbackJournal.push_back(name() + ".FixedUpdate"); }
  void LateUpdate() override { callbackJournal.push_back(name() + ".LateUpdate"); }
};
class Quiet : public Component {
public:
  SF_COMPONENT(Quiet)
  void Start() override { callbackJournal.push_back(name() + ".Start"); }
};
// Overrides LateUpdate without declaring SF_COMPONENT again.
class UndeclaredSubclass : public UpdateOnly {
public:
  void LateUpdate() override { callbackJournal.push_back(name() + ".LateUpdate"); }
};

class LifecycleTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    callbackJournal.clear();
  }
  static std::vector<std::string> Take() { return std::exchange(callbackJournal, {}); }
};

using Lines = std::vector<std::string>;

// Awake and OnEnable happen inside AddComponent, before a frame has run. Start is put off to the
// next frame, comes ahead of that frame's Update, and is absent from the second frame.
TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  Frames();
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
  Frames();
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentWakesWhenParentActivates) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>();
  // Two frames, so that a Start or Update wrongly queued for the sleeping child would have had its
  // chance to show.
  Frames(2);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"child.Awake", "child.OnEnable"}));
  // Switched off and on before a frame has run since waking: the OnDisable/OnEnable pair repeats,
  // while the pending Start is neither lost nor doubled and comes once in the frame below.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"child.OnDisable", "child.OnEnable"}));  // Awake only once
  Frames();
  EXPECT_EQ(Take(), (Lines{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledNorUpdated) {
  GameObject* a = GameObject::Create("a");
  // The object is switched off first because AddComponent on an active one would call OnEnable at
  // once, before SetEnabled(false) could prevent it.
  a->SetActive(false);
  auto* r = a->AddComponent<Recorder>();
  r->SetEnabled(false);
  a->SetActive(true);
  Frames();
  EXPECT_EQ(Take(), (Lines{"a.Awake"}));
  // Awake has already run and is not repeated. The Start held back while the component was
  // disabled comes in the next frame, after OnEnable.
  r->SetEnabled(true);
  Frames();
  EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  Ref<GameObject> refB = b;
  Frames();
  Take();
  // Set after the first frame, so the hook runs in a single frame, while b is still a live object.
  // The frame below frees b, after which the raw pointer must not be used and refB tells its
  // state.
  a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    Destroy(b);
    EXPECT_TRUE(refB);  // still there for the rest of the frame
  };
  Frames();
  EXPECT_FALSE(refB);
  // A reference made from null reads as empty in the same way as one whose object has gone.
  EXPECT_FALSE(Ref<Recorder>(nullptr));
  // b lives out the frame, then hears OnDisable and OnDestroy.
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  (void)rb;
}

TEST_F(LifecycleTest, EachPassReachesTheClassesThatOverrideItInTheOrderTheyWereAdded) {
  GameObject::Create("late")->AddComponent<FixedAndLate>();
  GameObject::Create("quiet")->AddComponent<Quiet>();
  GameObject::Create("update")->AddComponent<UpdateOnly>();
  GameObject::Create("sub")->AddComponent<UndeclaredSubclass>();
  GameObject::Create("rec")->AddComponent<Recorder>();
  Take();
  // A default frame of 1/60 s is shorter than a fixed step of 1/50 s and would not be sure to
  // contain one. This length gives one FixedUpdate, which comes after the Start calls and before
  // Update. Within a pass the objects follow their order of creation, whatever their class.
  engine.Frame(Time::fixedDeltaTime);  // exactly one fixed step
  EXPECT_EQ(Take(), (Lines{"quiet.Start", "rec.Start", "late.FixedUpdate", "update.Update", "sub.Update",
                           "rec.Update", "late.LateUpdate", "sub.LateUpdate", "rec.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAddedDestroyedOrDisabledDuringUpdateKeepTheirTurns) {
  std::vector<Recorder*> r;
  for (const char* name : {"a", "b", "c", "d"}) r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
  Frames();
  Take();
  // Fetched now because the hook needs the object, and r[2] dangles once the frame has ended.
  GameObject* c = r[2]->gameObject();
  bool isDone = false;
  r[0]->onUpdate = [&](Recorder&) {
    // The exchange returns the old value, so the changes below are made in the first frame only.
    // Repeating them would pass the freed c to Destroy.
    if (std::exchange(isDone, true)) return;
    // Waking happens within this call, so n.Awake and n.OnEnable land between a.Update and
    // d.OnDisable in the journal.
    GameObject::Create("n")->AddComponent<Recorder>();
    Destroy(c);
    r[3]->SetEnabled(false);
  };
  Frames();
  // The new one waits for its Start; the destroyed one lives out the frame; the
  // disabled one is skipped at once.
  EXPECT_EQ(Take(), (Lines{"a.Update", "n.Awake", "n.OnEnable", "d.OnDisable", "b.Update", "c.Update",
                           "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  // OnEnable comes at once, between frames, and d gets no second Start. It also returns to its old
  // place: in the passes below d stands before n, although n was added while d was disabled.
  r[3]->SetEnabled(true);
  Frames();
  EXPECT_EQ(Take(), (Lines{"d.OnEnable", "n.Start", "a.Update", "b.Update", "d.Update", "n.Update",
                           "a.LateUpdate", "b.LateUpdate", "d.LateUpdate", "n.LateUpdate"}));
  // The lists closed up behind c: d, which moved up, is still the one taken out.
  Destroy(r[3]);
  // The first frame still holds d's calls, ending in OnDisable and OnDestroy. The second shows
  // that a, b and n keep their turns once d is out of the lists.
  Frames(2);
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "d.Update", "n.Update", "a.LateUpdate", "b.LateUpdate",
                           "d.LateUpdate", "n.LateUpdate", "d.OnDisable", "d.OnDestroy", "a.Update", "b.Update",
                           "n.Update", "a.LateUpdate", "b.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceDestroyedIncludingChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  Ref<GameObject> refParent = parent;
  Ref<Recorder> refComponent = child->AddComponent<Recorder>();
  Ref<Transform> refTransform = child->transform();
  // Only the parent is named here; the child, its component and its transform go with it. All
  // three references stay valid until the frame below ends.
  Destroy(parent);
  EXPECT_TRUE(refParent && refComponent && refTransform);
  Frames();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refComponent);
  EXPECT_FALSE(refTransform);
  EXPECT_EQ(refComponent.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  GameObject* a = GameObject::Create("a");
  auto* r = a->AddComponent<Recorder>();
  Frames();
  Take();
  // Destroys the component alone. It gets the same delay as a whole object, so it still has its
  // Update and LateUpdate in the next frame.
  Destroy(r);
  Frames();
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  // What is left is a component the object has without the test adding it.
  EXPECT_EQ(a->components().size(), 1u);
}

// A component that never woke gets no OnDisable or OnDestroy either, so cleanup code there can
// rely on Awake having run.
TEST_F(LifecycleTest, NeverActivatedObjectHearsNothingWhenDestroyed) {
  GameObject* a = GameObject::Create("a");
  a->SetActive(false);
  a->AddComponent<Recorder>();
  Destroy(a);
  Frames();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneDestruction) {
  SceneId first = engine.BeginScene("First");
  GameObject* keep = GameObject::Create("keep");
  GameObject* keepChild = GameObject::Create("keepChild", keep);
  DontDestroyOnLoad(keepChild);  // applies to the root
  GameObject* gone = GameObject::Create("gone");
  Ref<GameObject> refKeep = keep, refGone = gone;
  // The second scene begins before the first is destroyed. DestroySceneNow then acts at once:
  // refGone reads empty without a frame having run.
  engine.BeginScene("Second");
  engine.DestroySceneNow(first);
  EXPECT_TRUE(refKeep);
  EXPECT_FALSE(refGone);
  EXPECT_EQ(keep->scene(), kPersistentScene);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>();
  // This object has been awake, so its silence below comes from being inactive, not from never
  // having started. The Take that follows drops its OnDisable line.
  off->SetActive(false);
  Take();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.DeliverQuit();
  // Asking twice must add nothing: the expected list holds a single Quit.
  engine.DeliverQuit();
  EXPECT_EQ(Take(), (Lines{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  GameObject* a = GameObject::Create("a");
  auto* r = a->AddComponent<Recorder>();
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
  a->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

TEST_F(LifecycleTest, ComponentLookupThroughTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  auto* r = mid->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  // From here the plain search from the root passes over r, and the one given true still finds it.
  // Find goes by names separated by slashes and reaches the leaf through the inactive mid.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

// A second base that sits away from the start of the object.
struct Labelled {
  virtual ~Labelled() = default;
  std::string label = "labelled";
};
class LabelledRecorder : public Recorder, public Labelled {
public:
  SF_COMPONENT(LabelledRecorder)
};

TEST_F(LifecycleTest, LookupsByTypeFindSubclassesAndSecondBases) {
  GameObject* a = GameObject::Create("a");
  auto* before = a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<UpdateOnly>();
  auto* sub = b->AddComponent<LabelledRecorder>();
  // The same class asked about twice gives the same answers (the second one remembered).
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(b->GetComponent<Recorder>(), sub);
    EXPECT_EQ(b->GetComponent<Labelled>(), static_cast<Labelled*>(sub));
    EXPECT_EQ(b->GetComponent<Labelled>()->label, "labelled");
    EXPECT_EQ(a->GetComponent<Labelled>(), nullptr);
  }

  auto listed = [&] {
    std::vector<Recorder*> out;
    for (Recorder* r : engine.ComponentsOfType<Recorder>()) out.push_back(r);
    return out;
  };
  EXPECT_EQ(listed(), (std::vector<Recorder*>{before, sub}));  // made before the first ask
  GameObject* c = engine.CreateObject("c", nullptr, false);
  auto* later = c->AddComponent<Recorder>();
  EXPECT_EQ(listed(), (std::vector<Recorder*>{before, sub, later}));  // inactive ones too
  engine.Destroy(before);
  engine.Destroy(b);
  EXPECT_EQ(listed().size(), 3u);  // until the end of the frame
  Frames();
  EXPECT_EQ(listed(), (std::vector<Recorder*>{later}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeWithoutDrift) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  GameObject* a = GameObject::Create("a");
  auto* c = a->AddComponent<Counter>();
  // 3600 frames of 1/60 s make 60 s, and 60 / 0.02 gives 3000 steps, or 5 steps in 6 frames.
  // EXPECT_DOUBLE_EQ allows a difference of four units in the last place, so rounding errors
  // piling up over the frames would show, as would one step too many or too few.
  Frames(60 * 60);  // one minute of 1/60 s frames
  EXPECT_DOUBLE_EQ(Time::time, 60.0);
  EXPECT_EQ(c->fixed, 3000);  // 50 steps a second
}

}  // namespace
}  // namespace sf::test
