#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectLoader.h"
#include "tests/support/EngineFixture.h"

namespace sf {

// Writes down the clip-end events its object receives; can react to one.
class AnimEventProbe : public Component {
public:
  SF_COMPONENT(AnimEventProbe)
  std::vector<std::string> events;
  // Grows in step with `events`: the entry at an index belongs to the event at that index, and is
  // empty if the object has no animator.
  std::vector<std::string> clipsAtEvent;  // the animator's clip when each event came
  std::string deactivateOn;               // deactivates its object on this event
  std::string triggerOn;                  // fires `trigger` on its animator on this event
  std::string trigger;

  // Records first and reacts afterwards, so an event is counted even when the reaction switches
  // the object off or starts another clip. The clip name is read before `trigger` fires, so it
  // shows what the animator had current when it sent the event.
  void OnAnimationEvent(std::string_view name) override {
    events.emplace_back(name);
    Animator* a = GetComponent<Animator>();
    clipsAtEvent.push_back(a ? a->currentClipName() : "");
    if (name == deactivateOn) gameObject()->SetActive(false);
    if (name == triggerOn && a) a->SetTrigger(trigger);
  }
};
// Load names this type in its JSON text, so it has to be registered for the loader to create it.
REGISTER_COMPONENT(AnimEventProbe);

namespace test {
namespace {

using nlohmann::json;

// Compares each component on its own against `eps`. Checks on Euler angles pass a looser 1e-3, as
// they are in degrees and come back from a stored rotation.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

// A box of one root "Box" with a child "Lid" (and a hidden "Seal" under it), an animator
// on the root and an event probe beside it.
class AnimatorTest : public EngineTest {
protected:
  // Pastes `animatorFields` unchanged into the Animator's JSON object, right after a comma, so it
  // must be at least one complete member with no comma at its end. Callers add settings by
  // appending text such as `, "speed": 2` to kClips. Each call builds a separate box, so a test
  // may load several.
  GameObject* Load(const std::string& animatorFields, bool active = true) {
    const std::string text = R"({"objects": [{"name": "Box", "active": )" + std::string(active ? "true" : "false") +
                             R"(, "components": [{"type": "Animator", )" + animatorFields +
                             R"(}, {"type": "AnimEventProbe"}], "children": [{"name": "Lid", "transform": {"position": [0, 1, 0]},
                                 "children": [{"name": "Seal", "active": false}]}]}]})";
    ObjectLoader loader;
    // A fault in the content gives a null result with the reason kept in `error`, which the tests
    // print. Text that is not JSON at all does not come this way: json::parse throws.
    if (!loader.BuildScene(json::parse(text), "inline.json")) {
      error = loader.error();
      return nullptr;
    }
    // Activation comes after the whole tree is built; an entry clip is already current when Load
    // returns.
    loader.Activate();
    return loader.roots()[0];
  }
  // The path is relative to the box, so it still resolves after the box is given a parent.
  static Transform* Lid(GameObject* box) { return box->transform()->Find("Lid"); }
  static Animator* AnimatorOf(GameObject* box) { return box->GetComponent<Animator>(); }
  static AnimEventProbe* ProbeOf(GameObject* box) { return box->GetComponent<AnimEventProbe>(); }

  // "Close": the lid rises from y 1 to y 2 and turns 90 degrees about x in 0.5 s, then
  // sends "OnCloseDone". "Wobble": the lid's scale goes 1 -> 2 -> 1 in 1 s, looping.
  static constexpr const char* kClips = R"("clips": [
      {"name": "Close", "endEvent": "OnCloseDone", "tracks": [
        {"path": "Lid", "property": "position", "keys": [[0, 0, 1, 0], [0.5, 0, 2, 0]]},
        {"path": "Lid", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 90, 0, 0]]}]},
      {"name": "Wobble", "isLoop": true, "endEvent": "Wobbled", "tracks": [
        {"path": "Lid", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2], [1, 1, 1, 1]]}]}],
    "triggers": {"close": "Close", "wobble": "Wobble"})";

  // Set when a Load fails and left alone when one succeeds, so a test that loads repeatedly has to
  // clear it itself.
  std::string error;
};

TEST(AnimationTrack, SamplesBetweenAndBeyondItsKeys) {
  AnimationTrack t;
  // The two keys at 2.0 make a jump: the segment before it heads for (10, 20, 0), the one after it
  // starts from (100, 0, 0). Halfway through the latter, at 2.5, x is therefore 50.
  t.keys = {{1.0f, {0, 0, 0}}, {2.0f, {10, 20, 0}}, {2.0f, {100, 0, 0}}, {3.0f, {0, 0, 0}}};
  struct Case {
    KeyInterpolation how;
    float at;
    glm::vec3 want;
  } cases[] = {
      {KeyInterpolation::Linear, 0.0f, {0, 0, 0}},      // before the first key: the first value
      {KeyInterpolation::Linear, 1.25f, {2.5f, 5, 0}},  // a quarter of the way
      {KeyInterpolation::Smooth, 1.25f, {1.5625f, 3.125f, 0}},  // smoothstep(0.25) = 0.15625
      {KeyInterpolation::Smooth, 1.5f, {5, 10, 0}},     // eased curves meet linear at the middle
      {KeyInterpolation::Step, 1.9f, {0, 0, 0}},        // holds the earlier key
      {KeyInterpolation::Linear, 2.0f, {100, 0, 0}},    // two keys at one time: a jump to the later
      {KeyInterpolation::Linear, 2.5f, {50, 0, 0}},
      {KeyInterpolation::Linear, 9.0f, {0, 0, 0}},      // after the last key: the last value
  };
  for (const Case& c : cases) {
    t.interpolation = c.how;
    EXPECT_TRUE(Near(t.Sample(c.at), c.want)) << "at " << c.at << " how " << static_cast<int>(c.how);
  }
  // Linear sampling at 1.9 would give (9, 18, 0); getting the first key's zeros proves that the
  // property overrides the interpolation set on the track.
  t.property = AnimatedProperty::Active;  // activation always steps
  t.interpolation = KeyInterpolation::Linear;
  EXPECT_TRUE(Near(t.Sample(1.9f), {0, 0, 0}));
}

TEST_F(AnimatorTest, OneShotClipPlaysInGameTimeHoldsItsLastPoseAndSendsItsEventOnce) {
  GameObject* box = Load(kClips);
  ASSERT_NE(box, nullptr) << error;
  Animator* a = AnimatorOf(box);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(a->SetTrigger("close"));
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));  // the first frame at once
  Frames(15);                                                // 0.25 s
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1.5f, 0}));
  // Half of the 90 degree turn, at half of the clip's 0.5 s.
  EXPECT_TRUE(Near(Lid(box)->localEulerAngles(), {45, 0, 0}, 1e-3f));
  EXPECT_TRUE(ProbeOf(box)->events.empty());
  Frames(15);  // 0.5 s: the end
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 2, 0}));
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(ProbeOf(box)->events, (std::vector<std::string>{"OnCloseDone"}));
  // One more second past the end: a finished one-shot keeps its pose and its clip name, and sends
  // nothing further.
  Frames(60);
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 2, 0}));
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);
  EXPECT_EQ(a->currentClipName(), "Close");
}

TEST_F(AnimatorTest, LoopingClipStartsOverAndSendsItsEventAtEveryEnd) {
  GameObject* box = Load(kClips);
  ASSERT_NE(box, nullptr) << error;
  AnimatorOf(box)->SetTrigger("wobble");
  Frames(30);  // 0.5 s: the peak
  EXPECT_TRUE(Near(Lid(box)->localScale(), {2, 2, 2}));
  // 75 frames in all make 1.25 s, which is 0.25 s into the second round. That is halfway from
  // scale 1 to scale 2, hence 1.5.
  Frames(45);  // 1.25 s: a quarter into the second round
  EXPECT_TRUE(Near(Lid(box)->localScale(), {1.5f, 1.5f, 1.5f}));
  EXPECT_TRUE(AnimatorOf(box)->isPlaying());
  Frames(105);  // 3 s
  // 30 + 45 + 105 frames make 180, three full rounds of one second, with the third event arriving
  // on the last of those frames.
  EXPECT_EQ(ProbeOf(box)->events, (std::vector<std::string>{"Wobbled", "Wobbled", "Wobbled"}));
}

TEST_F(AnimatorTest, PlaybackRateScalesTheClipAndZeroHoldsThePose) {
  GameObject* box = Load(std::string(kClips) + R"(, "speed": 2)");
  ASSERT_NE(box, nullptr) << error;
  Animator* a = AnimatorOf(box);
  a->SetTrigger("close");
  Frames(15);  // 0.25 s at double rate: the end
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 2, 0}));
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);

  // The trigger fires while the speed is still 2, but no frame runs before it changes, so the
  // whole replay goes at half rate: 0.5 s times 0.5 is 0.25 s of clip, and y is 1.5.
  a->SetTrigger("close");
  a->speed = 0.5f;
  Frames(30);  // 0.5 s at half rate: half way
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1.5f, 0}));
  // A speed of zero is a pause and not an end: the clip still counts as playing and the event
  // count stays at the one from the first play.
  a->speed = 0.0f;
  Frames(120);
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1.5f, 0}));
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);
}

TEST_F(AnimatorTest, TriggerRestartsItsClipFromTheFirstFrameEvenWhilePlaying) {
  GameObject* box = Load(kClips);
  ASSERT_NE(box, nullptr) << error;
  Animator* a = AnimatorOf(box);
  a->SetTrigger("close");
  Frames(24);  // 0.4 s
  a->SetTrigger("close");
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));
  EXPECT_FLOAT_EQ(a->clipTime(), 0.0f);
  // Without the restart the clip would have ended 6 frames into this stretch, since 24 + 6 frames
  // is 0.5 s. No event here means the time really went back to zero.
  Frames(24);  // 0.4 s into the restarted clip: not yet at its end
  EXPECT_TRUE(ProbeOf(box)->events.empty());
  Frames(6);
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);

  // An unknown trigger changes nothing.
  EXPECT_FALSE(a->SetTrigger("open"));
  // The clip has finished by now, so the lid must stay in its last pose at y 2; a refused trigger
  // must not put it back to rest.
  EXPECT_EQ(a->currentClipName(), "Close");
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 2, 0}));
}

TEST_F(AnimatorTest, StartingAClipPutsBackWhatItLeavesAlone) {
  GameObject* box = Load(kClips);
  ASSERT_NE(box, nullptr) << error;
  Animator* a = AnimatorOf(box);
  a->SetTrigger("close");
  // Runs "Close" to its end, leaving the lid at y 2 and turned by 90 degrees, two properties that
  // "Wobble" has no track for.
  Frames(30);
  a->SetTrigger("wobble");  // animates the scale only: the lid goes back down, unturned
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));
  EXPECT_TRUE(Near(Lid(box)->localEulerAngles(), {0, 0, 0}, 1e-3f));
  // Leaves the scale at 1.5, so that the return to 1 below is a visible change.
  Frames(15);
  a->SetTrigger("close");  // and the scale goes back to rest
  EXPECT_TRUE(Near(Lid(box)->localScale(), {1, 1, 1}));
}

TEST_F(AnimatorTest, InactiveAnimatorHoldsStillAndStartsAgainFromRestWithItsEntryClip) {
  GameObject* box = Load(std::string(kClips) + R"(, "entryClip": "Wobble")");
  ASSERT_NE(box, nullptr) << error;
  Animator* a = AnimatorOf(box);
  EXPECT_EQ(a->currentClipName(), "Wobble");  // played on becoming active
  // Replaces the entry clip before a frame has run, so "Wobble" never reaches an end in this test
  // and sends no event.
  a->SetTrigger("close");
  Frames(15);
  box->SetActive(false);
  // This box holds the only animator in the scene, so the count drops to zero once it is inactive.
  EXPECT_EQ(engine.System<AnimationSystem>().activeCount(), 0u);
  // Taken 0.25 s into "Close", with the lid at y 1.5, so staying put differs from both rest and
  // the final pose.
  const glm::vec3 held = Lid(box)->localPosition();
  Frames(60);  // the end would have come here
  EXPECT_TRUE(Near(Lid(box)->localPosition(), held));
  EXPECT_TRUE(ProbeOf(box)->events.empty());

  // Activation does not resume the interrupted "Close": the lid returns to its place from the file
  // and the entry clip starts at time zero.
  box->SetActive(true);  // a pooled copy taken out again
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));
  EXPECT_TRUE(Near(Lid(box)->localEulerAngles(), {0, 0, 0}, 1e-3f));
  EXPECT_EQ(a->currentClipName(), "Wobble");
  EXPECT_FLOAT_EQ(a->clipTime(), 0.0f);

  // A trigger fired while inactive is what plays on becoming active.
  box->SetActive(false);
  // The trigger is accepted while the object is inactive, but its clip gets no time: five frames
  // of "Close" would already have lifted the lid to about y 1.17.
  EXPECT_TRUE(a->SetTrigger("close"));
  Frames(5);
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));
  box->SetActive(true);
  EXPECT_EQ(a->currentClipName(), "Close");
  Frames(30);
  // A single event in the whole test: the "Close" cut off earlier sent none, and the one chosen
  // while inactive took precedence over the entry clip.
  EXPECT_EQ(ProbeOf(box)->events, (std::vector<std::string>{"OnCloseDone"}));
}

TEST_F(AnimatorTest, ActivationTrackSwitchesAChildAndANextClipTakesOver) {
  // "Seal" lasts 0.5 s, set by its longest track, though its activation track is done at 0.25 s.
  // "Rest" has just one key at time 0, so it needs its explicit length: a looping clip that lasts
  // no time is refused on load.
  GameObject* box = Load(R"("clips": [
      {"name": "Seal", "endEvent": "Sealed", "nextClip": "Rest", "tracks": [
        {"path": "Lid/Seal", "property": "active", "keys": [[0, false], [0.25, true]]},
        {"path": "Lid", "property": "position", "keys": [[0, 0, 1, 0], [0.5, 0, 3, 0]]}]},
      {"name": "Rest", "isLoop": true, "length": 1, "tracks": [
        {"path": "Lid", "property": "scale", "keys": [[0, 2, 2, 2]]}]}],
    "triggers": {"seal": "Seal"})");
  ASSERT_NE(box, nullptr) << error;
  // The seal starts inactive, and Find has to reach it all the same.
  GameObject* seal = box->transform()->Find("Lid/Seal")->gameObject();
  AnimatorOf(box)->SetTrigger("seal");
  Frames(12);  // 0.2 s
  EXPECT_FALSE(seal->activeSelf());
  Frames(6);  // 0.3 s
  EXPECT_TRUE(seal->activeSelf());
  Frames(12);  // 0.5 s: "Rest" takes over; the seal and the lid's place go back to rest
  EXPECT_EQ(AnimatorOf(box)->currentClipName(), "Rest");
  EXPECT_EQ(ProbeOf(box)->events, (std::vector<std::string>{"Sealed"}));
  // The next clip is already current when the ended clip's event goes out, so a receiver that asks
  // for the clip name sees "Rest" and not "Seal".
  EXPECT_EQ(ProbeOf(box)->clipsAtEvent, (std::vector<std::string>{"Rest"}));
  // The activation track had switched the seal on; as "Rest" has no track for it, it returns to
  // the inactive state given in the file.
  EXPECT_FALSE(seal->activeSelf());
  EXPECT_TRUE(Near(Lid(box)->localPosition(), {0, 1, 0}));
  EXPECT_TRUE(Near(Lid(box)->localScale(), {2, 2, 2}));
}

TEST_F(AnimatorTest, AnAnimatedChildDestroyedMidClipIsLeftAloneAndTheRestPlaysOn) {
  GameObject* box = Load(R"("clips": [{"name": "Sway", "isLoop": true, "tracks": [
      {"path": "Lid", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2], [1, 1, 1, 1]]},
      {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]}]}], "entryClip": "Sway")");
  ASSERT_NE(box, nullptr) << error;
  Frames(6);
  engine.Destroy(Lid(box)->gameObject());
  Frames(2);  // freed at the end of the first: the second frame poses without it
  const float x = box->transform()->localPosition().x;
  Frames(15);
  EXPECT_EQ(Lid(box), nullptr);
  EXPECT_GT(box->transform()->localPosition().x, x + 0.5f);
  AnimatorOf(box)->Play("Sway");  // bound again, without the lid
  Frames(30);
  EXPECT_TRUE(Near(box->transform()->localPosition(), {2, 0, 0}));
}

TEST_F(AnimatorTest, EventReachesTheAncestorsComponentsButNotTheChildren) {
  GameObject* box = Load(R"("clips": [{"name": "Open", "endEvent": "Opened", "tracks": [
      {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.1, 2, 2, 2]]}]}], "triggers": {"open": "Open"})");
  ASSERT_NE(box, nullptr) << error;
  // Puts probes on three levels, the parent, the animator's own object and its child, to show that
  // the event travels upward only. The empty track path in the clip means the animator's own
  // object.
  GameObject* holder = engine.CreateObject("Holder");
  auto* above = holder->AddComponent<AnimEventProbe>();
  box->transform()->SetParent(holder, false);
  auto* below = Lid(box)->gameObject()->AddComponent<AnimEventProbe>();
  AnimatorOf(box)->SetTrigger("open");
  // 10 frames are about 0.17 s, past the end of the 0.1 s clip.
  Frames(10);
  EXPECT_EQ(ProbeOf(box)->events, (std::vector<std::string>{"Opened"}));
  EXPECT_EQ(above->events, (std::vector<std::string>{"Opened"}));
  EXPECT_TRUE(below->events.empty());
}

TEST_F(AnimatorTest, EventReceiverMayDeactivateOrRetriggerWithoutDisturbingTheFrame) {
  GameObject* box = Load(kClips);
  ASSERT_NE(box, nullptr) << error;
  GameObject* other = Load(kClips);
  ASSERT_NE(other, nullptr) << error;
  // Both clips end in the same frame and both receivers act inside the callback. One switching off
  // its own object must not cost the other animator its event.
  ProbeOf(box)->deactivateOn = "OnCloseDone";
  ProbeOf(other)->triggerOn = "OnCloseDone";
  ProbeOf(other)->trigger = "close";
  AnimatorOf(box)->SetTrigger("close");
  AnimatorOf(other)->SetTrigger("close");
  Frames(30);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);
  // Still one event: the clip restarted in this frame begins at zero and must not end again at
  // once.
  EXPECT_EQ(ProbeOf(other)->events.size(), 1u);
  EXPECT_TRUE(AnimatorOf(other)->isPlaying());  // restarted by its own event
  // Another full 0.5 s brings the restarted clip to its second end, while the deactivated box
  // stays at one event.
  Frames(30);
  EXPECT_EQ(ProbeOf(other)->events.size(), 2u);
  EXPECT_EQ(ProbeOf(box)->events.size(), 1u);
}

TEST_F(AnimatorTest, FaultsInAClipNameTheFileTheObjectAndTheKey) {
  struct Case {
    // The animator members handed to Load, with one fault in each case so that the message can
    // only be about that fault.
    const char* fields;
    // A part of the expected message, enough to pin down the key, path or name at fault.
    const char* says;
  } cases[] = {
      {R"("clips": [{"name": "A", "tracks": [{"path": "Lidd", "property": "scale", "keys": [[0, 1, 1, 1]]}]}])",
       R"(key "Animator.clips": no object at path "Box/Lidd")"},
      {R"("clips": [{"name": "A", "tracks": []}], "triggers": {"open": "B"})",
       R"(object "Box" has no animation clip "B" (trigger "open"))"},
      {R"("clips": [], "entryClip": "Idle")", R"(has no animation clip "Idle" (entryClip))"},
      {R"("clips": [{"name": "A", "tracks": [{"path": "Lid", "property": "scale", "keys": [[0, 1, 1]]}]}])",
       R"(key "Animator.clips[0].tracks[0].keys[0]": expected [time, x, y, z])"},
      {R"("clips": [{"name": "A", "tracks": [{"path": "Lid", "property": "scale", "keys": [[1, 1, 1, 1], [0, 1, 1, 1]]}]}])",
       "key times must not go back"},
      {R"("clips": [{"name": "A", "tracks": [{"path": "Lid", "property": "colour", "keys": [[0, 1, 1, 1]]}]}])",
       R"(expected one of "position", "rotation", "scale", "active", not "colour")"},
      {R"("clips": [{"name": "A", "tracks": [{"property": "active", "keys": [[0, false]]}]}])",
       "never the animator's own object"},
      {R"("clips": [{"name": "A", "isLoop": true, "tracks": [{"path": "Lid", "property": "scale", "keys": [[0, 1, 1, 1]]}]}])",
       R"(looping clip "A" lasts no time)"},
      {R"("clips": [{"name": "A"}, {"name": "A"}])", R"(key "Animator.clips[1]": a second clip named "A")"},
      {R"("clips": [{"name": "A", "nextClip": "B"}])", R"(no clip "B" to play next)"},
      {R"("clips": [{"name": "A", "loop": true}])", R"(unknown key "loop")"},
      {R"("speed": -1)", R"(key "Animator.speed": -1 is out of range (>= 0))"},
  };
  for (const Case& c : cases) {
    // Otherwise the previous case's message would still be there to be searched if this load left
    // none.
    error.clear();
    EXPECT_EQ(Load(c.fields), nullptr) << c.fields;
    // "inline.json" is the name Load gives to BuildScene; every message must carry it along with
    // the object's name, so that a fault can be found in a real file.
    EXPECT_NE(error.find("inline.json: object \"Box\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace test
}  // namespace sf
