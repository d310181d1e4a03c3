/*
 * Feeds inline JSON scenes to ObjectLoader and checks both the objects it builds and the errors it
 * gives. Each load goes through BuildScene and, only if that succeeds, through Activate, which
 * lets the components wake. Failure tests run tables of bad input and expect an error that names
 * the place of the fault, no live objects and, in the larger tables, an empty AssetProbe::journal.
 * Further tests fix the nesting limit, the resolving of references between roots, and the active
 * and enabled states.
 */
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/AssetsFixture.h"
#include "engine/core/Engine.h"

namespace sf::test {
namespace {

using nlohmann::json;

// Gives the tests a one-call loader and keeps the text of the last failure, so that a failed size
// check can print it.
class ObjectLoaderTest : public AssetsTest {
protected:
  // Builds and activates an inline scene file; the roots, or none with error set.
  std::vector<GameObject*> Load(const std::string& text) {
    // The loader is gone when this returns, yet the tests go on using the roots, so the objects
    // must not depend on the loader's lifetime.
    ObjectLoader loader;
    if (!loader.BuildScene(json::parse(text), "inline.json")) {
      error = loader.error();
      return {};
    }
    // Activation comes last because a component may read its references as it wakes, and those may
    // lead to objects declared later in the file.
    loader.Activate();
    return loader.roots();
  }
  // A scene of one root "Root" with one child "Child" carrying a probe with these fields.
  static std::string ProbeScene(const std::string& fields) {
    // The fields are spliced in after a comma, so they must be at least one JSON member with no
    // trailing comma. The closing text ends, in turn, the component, Child, Root and the scene.
    return R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "AssetProbe", )" +
           fields + "}]}]}]}";
  }
  // Load writes this only on failure and never clears it, so table tests empty it before each case
  // to keep an old message from passing a new check.
  std::string error;
};

// One probe carries a value of every supported kind, and the paths in it start at the scene root,
// as in "Root/Child".
TEST_F(ObjectLoaderTest, ReadsEveryKindOfField) {
  auto roots = Load(ProbeScene(R"(
    "baseValue": 7, "isOn": true, "count": -3, "small": 255, "speed": 1.5, "weight": 2,
    "label": "all", "kind": "LARGE", "plain": 1, "size": [1, 2], "offset": [1, 2, 3],
    "tint": "#FF800040", "turn": [0, 90, 0], "numbers": [4, 5], "flags": [true, false, true],
    "target": "Root", "peer": "Root/Child", "anchor": "Root", "anchors": ["Root/Child", null],
    "prefab": "Item/01MONEY", "record": {"idItem": "MONEY", "quantity": 2},
    "records": [{"idItem": "A", "quantity": 1}])"));
  ASSERT_EQ(roots.size(), 1u) << error;
  AssetProbe* p = Probe(Child(roots[0], "Child"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->baseValue, 7);
  EXPECT_TRUE(p->isOn);
  EXPECT_EQ(p->count, -3);
  EXPECT_EQ(p->small, 255);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_DOUBLE_EQ(p->weight, 2.0);
  EXPECT_EQ(p->label, "all");
  EXPECT_EQ(p->kind, ProbeKind::LARGE);
  // This enum is written as an integer; the failure table below shows that the name "SECOND" is
  // refused for it.
  EXPECT_EQ(p->plain, PlainKind::SECOND);
  EXPECT_EQ(p->size, glm::vec2(1, 2));
  EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
  // The colour is read as pairs of hex digits in the order red, green, blue, alpha: FF is 255/255,
  // 80 is 128/255, 00 is 0 and 40 is 64/255.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(p->tint, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f), 1e-6f)));
  // Three numbers are angles in degrees: 90 about y takes +z to +x.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(p->turn * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-5f)));
  EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(p->flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(p->target.Get(), roots[0]);
  // A component reference is written as the path of its object, and the loader picks the component
  // of the field's type there. Here the path leads back to the probe itself.
  EXPECT_EQ(p->peer.Get(), p);
  EXPECT_EQ(p->anchor.Get(), roots[0]->transform());
  ASSERT_EQ(p->anchors.size(), 2u);
  EXPECT_EQ(p->anchors[0].Get(), p->transform());
  // A null entry keeps its place in the list as an empty reference, so the size stays 2.
  EXPECT_FALSE(p->anchors[1]);
  ASSERT_TRUE(p->prefab);
  EXPECT_EQ(p->prefab.path(), "Item/01MONEY");
  EXPECT_EQ(p->record, (ProbeRecord{"MONEY", 2}));
  EXPECT_EQ(p->records, (std::vector<ProbeRecord>{{"A", 1}}));
}

TEST_F(ObjectLoaderTest, QuaternionsAndEnumValuesAreAcceptedInTheirOtherForms) {
  auto roots = Load(ProbeScene(R"("turn": [0, 0, 0, 2], "kind": 1, "tint": [0.5, 0.5, 0.5, 1])"));
  ASSERT_EQ(roots.size(), 1u) << error;
  AssetProbe* p = Probe(Child(roots[0], "Child"));
  // Four numbers are a quaternion with w last, whereas the glm constructor takes w first. [0, 0,
  // 0, 2] has length 2, so dividing by it gives w = 1, the identity.
  EXPECT_EQ(p->turn, glm::quat(1, 0, 0, 0));  // normalised
  // An enum with known names takes the integer value as well, here 1 for SMALL.
  EXPECT_EQ(p->kind, ProbeKind::SMALL);
  EXPECT_EQ(p->tint, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

// Every fault names the file, the object and the key, and leaves nothing behind.
TEST_F(ObjectLoaderTest, WrongFieldValuesFailNamingFileObjectAndKey) {
  struct Case {
    const char* fields;
    const char* key;
    const char* says;
  };
  // Each row breaks one field. Keys follow the nesting, with an index for a list element
  // ("numbers[1]") and a dot for a member of a record ("record.idItem"). Some rows sit just past a
  // bound: 256 fails for small, while 255 loads in the test above. A vector is reported by its
  // field name alone, without an index, as with "offset".
  const Case cases[] = {
      {R"("isOn": 1)", "AssetProbe.isOn", "expected true or false"},
      {R"("count": 1.5)", "AssetProbe.count", "expected an integer"},
      {R"("count": "3")", "AssetProbe.count", "expected an integer"},
      {R"("small": 256)", "AssetProbe.small", "out of range"},
      {R"("small": -1)", "AssetProbe.small", "out of range"},
      {R"("speed": "fast")", "AssetProbe.speed", "expected a number"},
      {R"("label": 3)", "AssetProbe.label", "expected a string"},
      {R"("kind": "HUGE")", "AssetProbe.kind", "unknown member name \"HUGE\""},
      {R"("plain": "SECOND")", "AssetProbe.plain", "integer value"},
      {R"("offset": [1, 2])", "AssetProbe.offset", "array of 3 numbers"},
      {R"("tint": "#12345")", "AssetProbe.tint", "colour"},
      {R"("turn": [0, 0, 0, 0])", "AssetProbe.turn", "length zero"},
      {R"("numbers": [1, "two"])", "AssetProbe.numbers[1]", "expected an integer"},
      {R"("numbers": 4)", "AssetProbe.numbers", "expected an array"},
      {R"("prefab": "Item/NOPE")", "AssetProbe.prefab", "no template \"Item/NOPE\""},
      {R"("prefab": "../outside")", "AssetProbe.prefab", "no template"},
      {R"("record": {"idItem": 5, "quantity": 1})", "AssetProbe.record.idItem", "expected a string"},
      {R"("record": {"idItem": "A", "count": 1})", "AssetProbe.record.count", "unknown key"},
      {R"("target": 12)", "AssetProbe.target", "expected a path"},
      {R"("target": "Root/Nobody")", "AssetProbe.target", "no object at path \"Root/Nobody\""},
      {R"("peer": "Root")", "AssetProbe.peer", "object \"Root\" has no AssetProbe"},
      {R"("anchors": ["Root", "Elsewhere"])", "AssetProbe.anchors[1]", "no object at path \"Elsewhere\""},
      {R"("speeed": 1)", "AssetProbe.speeed", "AssetProbe has no field \"speeed\""},
      {R"("count": 5000)", "AssetProbe.count", "5000 is out of range (-1000..1000)"},
      {R"("speed": -0.5)", "AssetProbe.speed", "-0.5 is out of range (0..100)"},
      {R"("numbers": [1, 2e6])", "AssetProbe.numbers[1]", "out of range"},
      {R"("offset": [0, 1e30, 0])", "AssetProbe.offset", "1e+30 is out of range (-1e6..1e6)"},
      {R"("kind": 3)", "AssetProbe.kind", "3 is no ProbeKind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    error.clear();
    EXPECT_TRUE(Load(ProbeScene(c.fields)).empty());
    // The whole prefix is matched as one string, so file, object path and key must appear together
    // and in this order.
    EXPECT_NE(error.find("inline.json: object \"Root/Child\", key \"" + std::string(c.key) + "\": "), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Checked inside the loop, so that objects left by one case cannot be blamed on a later one.
    EXPECT_EQ(LiveObjects(), 0u);
  }
  // The engine's own object list is checked only after frames have run, once for the whole table.
  Frames();
  EXPECT_TRUE(engine.objects().empty());
  EXPECT_TRUE(AssetProbe::journal.empty());  // nothing ever woke
}

TEST_F(ObjectLoaderTest, WrongObjectShapesFailNamingFileObjectAndKey) {
  struct Case {
    const char* text;
    const char* names;
  };
  // These faults lie in the structure around the fields. If the fault is inside a template, the
  // message names the template's file instead of the scene, as for Loop and BrokenRef. In
  // overrides, the empty path "" means the root of the template, so a bad value there is reported
  // against "Shelf". Where no object has been reached yet, the key starts at "objects[0]", and a
  // top level that is no object at all gives an empty object name.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       R"(object "A", key "components[0].type": unknown component type "NoSuchThing")"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})", R"(unknown component type "Transform")"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})", R"(object "A", key "children[0].colour": unknown key)"},
      {R"({"objects": [{"name": "A", "transform": {"position": [1, 2, "x"]}}]})", R"(object "A", key "transform.position")"},
      {R"({"objects": [{"name": "A", "transform": {"size": 1}}]})", R"(key "transform.size": unknown key)"},
      {R"({"objects": [{"name": "A", "active": "yes"}]})", R"(object "A", key "active": expected true or false)"},
      {R"({"objects": [{"name": "A", "children": [3]}]})", R"(object "A", key "children[0]": expected an object)"},
      {R"({"objects": [{"template": "templates/Nope"}]})", R"(key "objects[0].template": no template "templates/Nope")"},
      {R"({"objects": [{"template": "templates/Loop"}]})", R"(templates/Loop.json: object "Loop", key "children[0].template": template "templates/Loop" contains itself)"},
      {R"({"objects": [{"template": "templates/Shelf", "overrides": {"Window": {}}}]})", R"(object "Shelf", key "overrides.Window": no object "Window")"},
      {R"({"objects": [{"template": "templates/Shelf", "overrides": {"Door": {"Light": {}}}}]})", R"(object "Shelf/Door", key "overrides.Door.Light": no component Light)"},
      {R"({"objects": [{"template": "templates/Shelf", "overrides": {"": {"AssetProbe": {"count": true}}}}]})", R"(object "Shelf", key "AssetProbe.count": expected an integer)"},
      {R"({"objects": [{"template": "templates/BrokenRef"}]})", R"(templates/BrokenRef.json: object "BrokenRef/Part", key "AssetProbe.target": no object at path "BrokenRef/Missing")"},
      {R"({"things": []})", R"(key "things": unknown key)"},
      {R"([1, 2])", R"(inline.json: object "", key "objects")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    error.clear();
    EXPECT_TRUE(Load(c.text).empty());
    // Only part of the message is matched, since some rows leave out the file or the object.
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    EXPECT_EQ(LiveObjects(), 0u);
  }
  Frames();
  EXPECT_TRUE(engine.objects().empty());
  EXPECT_TRUE(AssetProbe::journal.empty());
}

// Settings a scene can give that no component could work with are refused by the
// reader, before any of them reaches the crowd, the allocator or the sound players.
TEST_F(ObjectLoaderTest, SettingsBeyondTheirLimitsStopTheLoadWithAClearError) {
  struct Case {
    const char* component;
    const char* key;
    const char* says;
  };
  // The bounds belong to the fields of the real components, and the message prints them. For a
  // vector each number is checked: in [1000000, 40] the 40 is within 1..200, and the first number
  // alone stops the load.
  const Case cases[] = {
      {R"({"type": "NavSurface", "maxAgents": 2147483647})", "NavSurface.maxAgents", "out of range (1..1024)"},
      {R"({"type": "NavSurface", "size": [1000000, 40]})", "NavSurface.size", "out of range (1..200)"},
      {R"({"type": "NavSurface", "cellSize": 0.001})", "NavSurface.cellSize", "out of range (0.1..2)"},
      {R"({"type": "NavSurface", "agentHeight": 1e30})", "NavSurface.agentHeight", "out of range (0.1..10)"},
      {R"({"type": "NavAgent", "radius": 50})", "NavAgent.radius", "out of range (0.01..2)"},
      {R"({"type": "SoundController", "numSoundInit": 10000000})", "SoundController.numSoundInit",
       "out of range (0..64)"},
      {R"({"type": "AudioSource", "volume": 2})", "AudioSource.volume", "out of range (0..1)"},
      {R"({"type": "PoolManager", "amountFirst": -1})", "PoolManager.amountFirst", "out of range (0..10000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    error.clear();
    // Unlike ProbeScene, the row supplies the whole component with its braces, because the type
    // differs from case to case.
    EXPECT_TRUE(Load(std::string(R"({"objects": [{"name": "Floor", "components": [)") + c.component + "]}]}").empty());
    EXPECT_NE(error.find("inline.json: object \"Floor\", key \"" + std::string(c.key) + "\": "), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(LiveObjects(), 0u);
  }
}

// Objects nested `levels` deep below one root.
std::string NestedScene(int levels) {
  // The text is put together by loops, one opening and one closing part per level. For levels = 1
  // it is a root "L" whose only child is "L0".
  std::string text = "{\"objects\": [";
  for (int i = 0; i < levels; ++i) text += "{\"name\": \"L\", \"children\": [";
  text += R"({"name": "L0"})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_F(ObjectLoaderTest, NestingHasADepthLimitWithAClearError) {
  // The root itself does not count as a level, so 64 levels make a chain of 65 objects and still
  // load.
  EXPECT_EQ(Load(NestedScene(64)).size(), 1u) << error;
  // 65 is the first depth refused; 10000 checks that far deeper input ends in the same error.
  for (int levels : {65, 10000}) {
    SCOPED_TRACE(levels);
    error.clear();
    EXPECT_TRUE(Load(NestedScene(levels)).empty());
    EXPECT_NE(error.find("objects nest deeper than 64 levels"), std::string::npos) << error;
  }
}

// First points to a leaf in a root declared after it, and the leaf points back. Neither order of
// declaration could satisfy both, so all objects must exist before references are resolved.
TEST_F(ObjectLoaderTest, ReferencesReachForwardAndAcrossRootsBeforeAnyoneWakes) {
  auto roots = Load(R"({"objects": [
    {"name": "First", "components": [{"type": "AssetProbe", "label": "first", "target": "Second/Deep/Leaf", "peer": "Second/Deep/Leaf"}]},
    {"name": "Second", "children": [{"name": "Deep", "children": [{"name": "Leaf", "components": [{"type": "AssetProbe", "label": "leaf", "peer": "First"}]}]}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u) << error;
  // The journal prints a target by its object name ("Leaf") and a peer by its probe label
  // ("leaf"), with "-" for an unset reference.
  EXPECT_EQ(AssetProbe::journal, (std::vector<std::string>{"first: target=Leaf peer=leaf", "leaf: target=- peer=first"}));
}

// Covers the two ways to switch something off: "active" on an object and "enabled" on a component.
TEST_F(ObjectLoaderTest, BuildsTransformsTagsAndActiveStatesAsWritten) {
  auto roots = Load(R"({"objects": [
    {"name": "On", "tag": "Player", "transform": {"position": [1, 2, 3], "rotation": [0, 180, 0], "scale": [2, 2, 2]},
     "children": [{"name": "Off", "active": false, "components": [{"type": "AssetProbe", "label": "off"}]},
                  {"name": "Quiet", "components": [{"type": "AssetProbe", "label": "quiet", "enabled": false}]}]},
    {"name": "Sleeping", "active": false, "components": [{"type": "AssetProbe", "label": "sleeping"}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u) << error;
  GameObject* on = roots[0];
  EXPECT_EQ(on->tag, "Player");
  EXPECT_EQ(on->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(on->transform()->localScale(), glm::vec3(2));
  // Forward is the local +z axis, so a half turn about y makes it point along -z.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(on->transform()->forward(), glm::vec3(0, 0, -1), 1e-5f)));
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_FALSE(Child(on, "Off")->activeSelf());
  EXPECT_FALSE(Probe(Child(on, "Quiet"))->enabled());
  EXPECT_FALSE(roots[1]->activeSelf());
  // A disabled component still wakes with its object; inactive objects do not.
  EXPECT_EQ(AssetProbe::journal, (std::vector<std::string>{"quiet: target=- peer=-"}));
}

}  // namespace
}  // namespace sf::test
