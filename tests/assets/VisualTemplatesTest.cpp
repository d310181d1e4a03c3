// The game's look, as committed under assets/templates/visual: every visual loads, keeps
// to plain parts (transforms, mesh renderers, an animator, the mesh simplifier, spinners) and to its
// triangle budget; the goods, crops and people, drawn by the dozen, hand every round mesh
// to the quality level's simplifier;
// every goods type the three maps use has a visual that fits a stack slot; the clips the
// game fires exist and end as the game expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ItemType.h"
#include "game/services/SimplifyMesh.h"
#include "tests/support/EngineFixture.h"

namespace sf {

// Writes down the clip-end events its object receives.
class VisualEventProbe : public Component {
public:
  SF_COMPONENT(VisualEventProbe)
  std::vector<std::string> events;
  void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
};
REGISTER_COMPONENT(VisualEventProbe);

namespace test {
namespace {

constexpr const char* kVisuals = "templates/visual";

// Triangles a visual may draw, by its folder: goods ride in stacks by the dozen, so they
// are the leanest; a location is drawn once per location.
size_t BudgetOf(const std::string& path) {
  if (path.find("/goods/") != std::string::npos) return 400;
  if (path.find("/people/") != std::string::npos) return 700;
  return 2500;
}

size_t Triangles(GameObject* root) {
  size_t n = 0;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
    if (r->mesh) n += r->mesh->triangleCount();
  return n;
}

// World-space box around every mesh under the root.
void Bounds(GameObject* root, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = -lo;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false)) {
    if (!r->mesh) continue;
    const glm::mat4 m = r->transform()->localToWorldMatrix();
    const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
      const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
}

// Boxes and planes have nothing to lose; every other primitive of a visual that is drawn
// by the dozen is listed in the root's SimplifyMesh (people as characters' meshes).
void ExpectRoundMeshesSimplified(const std::string& path, GameObject* root) {
  const bool isPeople = path.find("/people/") != std::string::npos;
  if (!isPeople && path.find("/goods/") == std::string::npos && path.find("/crops/") == std::string::npos) return;
  auto* simplify = root->GetComponent<SimplifyMesh>();
  std::vector<MeshRenderer*> listed;
  if (simplify)
    for (const Ref<MeshRenderer>& r : isPeople ? simplify->skinnedMeshs : simplify->meshFillters) listed.push_back(r.Get());
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    const bool isFlat = r->mesh && r->mesh->triangleCount() <= 12;  // a box or a plane
    if (isFlat) continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), r), listed.end()) << r->gameObject()->name << " is not simplified";
  }
}

class VisualTemplatesTest : public EngineTest {
protected:

  GameObject* Make(const std::string& path) {
    std::string why;
    TemplateRef t = Resources::Load(path, &why);
    EXPECT_TRUE(t) << path << ": " << why;
    return t ? Instantiate(t) : nullptr;
  }
};

TEST_F(VisualTemplatesTest, EveryVisualLoadsKeepsToPlainPartsAndToItsTriangleBudget) {
  const std::vector<std::string> paths = Resources::ListFiles(kVisuals, ".json", true);
  ASSERT_GE(paths.size(), 28u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    GameObject* root = Make(path);
    ASSERT_NE(root, nullptr);
    const size_t triangles = Triangles(root);
    EXPECT_GT(triangles, 0u);
    EXPECT_LE(triangles, BudgetOf(path));
    std::printf("  %-48s %5zu triangles\n", path.c_str(), triangles);
    for (Component* c : root->GetComponentsInChildren<Component>(true)) {
      const std::string_view type = c->TypeName();
      EXPECT_TRUE(type == "Transform" || type == "MeshRenderer" || type == "Animator" || type == "SimplifyMesh" ||
                  type == "AutoRotate" || type == "Rotate")
          << c->gameObject()->name << " carries a " << type;
    }
    ExpectRoundMeshesSimplified(path, root);
  }
}

TEST_F(VisualTemplatesTest, EveryGoodsTypeOfTheMapsHasAVisualThatSitsInAStackSlot) {
  const ItemType used[] = {
      ItemType::MONEY,     ItemType::BOX,          ItemType::KHOAI_TAY,       ItemType::TRUNG_GA,
      ItemType::LUA_MY,    ItemType::BOT_MY,       ItemType::CAFE,            ItemType::CACHUA,
      ItemType::NGO,       ItemType::CAROT,        ItemType::BAPCAI,          ItemType::TAO,
      ItemType::CAM,       ItemType::SUA,          ItemType::THIT_HEO,        ItemType::SOT_CA_CHUA,
      ItemType::KHOAI_TAY_CHIEN, ItemType::CAFE_XAY, ItemType::BONG_NGO,      ItemType::NUOCEP_CAM,
      ItemType::NUOCEP_TAO_CAROT, ItemType::BANH_MY, ItemType::CAFE_SUA,      ItemType::PIZZA,
      ItemType::SALAD,     ItemType::CHEESE,       ItemType::KEM,             ItemType::XUC_XICH,
  };
  std::vector<std::string> rootNames;
  for (ItemType type : used) {
    const std::string path = std::string(kVisuals) + "/goods/" + ItemTemplateName(type);
    SCOPED_TRACE(path);
    GameObject* root = Make(path);
    ASSERT_NE(root, nullptr);
    if (type == ItemType::BOX) {  // its open flaps stand out; it rides the stacks closed
      ASSERT_TRUE(root->GetComponent<Animator>()->SetTrigger("close"));
      RunUntil(Time::time + 1.0);
    }
    glm::vec3 lo, hi;
    Bounds(root, lo, hi);
    EXPECT_NEAR(lo.y, 0.0f, 0.02f);             // rests on its anchor
    EXPECT_LE(hi.y, 0.45f);                     // low enough to stack
    EXPECT_LE(std::max(hi.x - lo.x, hi.z - lo.z), 0.56f);  // fits a slot
    EXPECT_LE(std::max(glm::length(glm::vec2(lo.x, lo.z)), glm::length(glm::vec2(hi.x, hi.z))), 0.4f);  // centred
    EXPECT_EQ(std::count(rootNames.begin(), rootNames.end(), root->name), 0) << "a second visual named " << root->name;
    rootNames.push_back(root->name);
  }
}

// Clips the game fires by trigger, with the event the game waits for at a one-shot end.
struct ClipCase {
  const char* path;
  const char* trigger;
  const char* clip;
  bool isLoop;
  const char* endEvent;  // "" for none
};

const ClipCase kClips[] = {
    {"templates/visual/goods/02BOX", "close", "Close", false, "OnCloseDone"},
    {"templates/visual/places/Shelf", "open", "Open", false, ""},
    {"templates/visual/places/Shelf", "close", "Close", false, ""},
    {"templates/visual/places/Trash", "gulp", "Gulp", false, ""},
    {"templates/visual/places/ATM", "pay", "Pay", false, ""},
    {"templates/visual/places/MoneyPickup", "idle", "Idle", true, ""},
};

// Every machine look answers the machine's "work" and "idle"; every field shows growth
// through four crop rows the game scales.
const char* const kMachines[] = {
    "Fryer", "PopcornMachine", "HenHouse", "SauceKettle", "FlourMill", "BreadOven", "CowBarn", "CoffeeGrinder",
    "EspressoBar", "PizzaOven", "Juicer", "Blender", "SaladBar", "PigPen", "SausageMaker", "CheesePress",
    "IceCreamMaker",
};
const char* const kFields[] = {
    "PotatoField", "CornField", "TomatoField", "WheatField", "CoffeeBushes", "OrangeGrove", "CarrotField",
    "AppleOrchard", "CabbageField",
};

// Every character body answers the four body triggers with its looping clip, holds its
// arms forward while carrying, and has the spot where its carried stack starts.
const char* const kPeople[] = {
    "Player", "Customer0", "Customer1", "Customer2", "Customer3", "Customer4",
    "Farmer", "Chef", "ShelfWorker", "Cashier", "Thief",
};

TEST_F(VisualTemplatesTest, CharactersIdleRunAndCarryWithTheirArmsForward) {
  const std::pair<const char*, const char*> bodyClips[] = {
      {"idle", "Idle"}, {"move", "Run"}, {"idleCarry", "IdleCarry"}, {"moveCarry", "RunCarry"}};
  for (const char* name : kPeople) {
    SCOPED_TRACE(name);
    GameObject* root = Make(std::string(kVisuals) + "/people/" + name);
    ASSERT_NE(root, nullptr);
    Animator* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(root->transform()->Find("StackSpot"), nullptr);
    Transform* arm = root->transform()->Find("Model/Hips/Torso/ArmL");
    ASSERT_NE(arm, nullptr);
    for (const auto& [trigger, clip] : bodyClips) {
      ASSERT_TRUE(animator->SetTrigger(trigger)) << trigger;
      EXPECT_EQ(animator->currentClipName(), clip);
      EXPECT_TRUE(animator->currentClip()->isLoop);
      Frames(20);
      const bool isCarrying = std::string_view(clip).find("Carry") != std::string_view::npos;
      // The hand's side of the arm points forward (+z) while carrying, down otherwise.
        const glm::vec3 hand = arm->TransformDirection({0, -1, 0});
      const glm::vec3 forward = root->transform()->forward();
      EXPECT_EQ(glm::dot(hand, forward) > 0.8f, isCarrying) << clip;
    }
    Destroy(root);
  }
}

TEST_F(VisualTemplatesTest, MachinesWorkAndIdleAndFieldsHaveFourCropRows) {
  for (const char* name : kMachines) {
    SCOPED_TRACE(name);
    GameObject* root = Make(std::string(kVisuals) + "/places/" + name);
    ASSERT_NE(root, nullptr);
    Animator* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentClipName(), "Idle");  // the entry clip
    ASSERT_TRUE(animator->SetTrigger("work"));
    ASSERT_NE(animator->currentClip(), nullptr);
    EXPECT_TRUE(animator->currentClip()->isLoop);
    EXPECT_FALSE(animator->currentClip()->tracks.empty());
    EXPECT_TRUE(animator->SetTrigger("idle"));
    for (const char* spot : {"InPad", "OutPad"}) EXPECT_NE(root->transform()->Find(spot), nullptr) << spot;
    Destroy(root);
  }
  for (const char* name : kFields) {
    SCOPED_TRACE(name);
    GameObject* root = Make(std::string(kVisuals) + "/places/" + name);
    ASSERT_NE(root, nullptr);
    for (int row = 0; row < 4; ++row) {
      Transform* t = root->transform()->Find("Crops/Row" + std::to_string(row));
      ASSERT_NE(t, nullptr) << row;
      EXPECT_GT(t->childCount(), 0u);
      EXPECT_EQ(t->localScale(), glm::vec3(1.0f));  // plants are drawn one unit tall at full growth
    }
    EXPECT_NE(root->transform()->Find("OutPad"), nullptr);
    Destroy(root);
  }
}

TEST_F(VisualTemplatesTest, TriggersTheGameFiresStartTheirClipsAndOneShotsEndWithTheirEvent) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(std::string(c.path) + " " + c.trigger);
    GameObject* root = Make(c.path);
    ASSERT_NE(root, nullptr);
    Animator* animator = root->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* probe = root->AddComponent<VisualEventProbe>();
    ASSERT_TRUE(animator->SetTrigger(c.trigger));
    EXPECT_EQ(animator->currentClipName(), c.clip);
    const AnimationClip* clip = animator->currentClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->isLoop, c.isLoop);
    RunUntil(Time::time + clip->duration() + 0.1);
    if (*c.endEvent) {
      EXPECT_EQ(probe->events, (std::vector<std::string>{c.endEvent}));
    }
    Destroy(root);
  }
}

}  // namespace
}  // namespace test
}  // namespace sf
