#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Sprite.h"
#include "game/services/GraphicManager.h"
#include "game/services/SimplifyChildren.h"
#include "game/services/SimplifyMesh.h"
#include "game/services/TamselGameConfig.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

class GraphicsQualityTest : public TempDataDirTest {
protected:
  Engine engine;

  void SetUp() override {
    TempDataDirTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    TempDataDirTest::TearDown();
  }
  static void Reset() {
    TamselGameConfig::quanlityLevel = -1;
    TamselGameConfig::shadowOn = true;
    TamselGameConfig::simplyMesh = 1.0f;
    QualitySettings::SetQualityLevel(2);
    QualitySettings::targetFrameRate = 60;
    QualitySettings::vSyncCount = 0;
    QualitySettings::isShadowOn = true;
    MeshSimplifier::ClearCache();
  }
  TamselGameConfig* Config() {
    GameObject* go = engine.CreateObject("TamselGameConfig", nullptr, false);
    auto* config = go->AddComponent<TamselGameConfig>();
    go->SetActive(true);
    return config;
  }
  static MeshRenderer* Renderer(const char* name, std::shared_ptr<const Mesh> mesh) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    return r;
  }
};

TEST_F(GraphicsQualityTest, TheLevelComesFromMemoryOnceAndIsKept) {
  struct Case {
    std::optional<int> storedLevel;
    int memory;  // MB
    int level;
    bool shadows;
    int preset;
    int frameRate;
    float simplyMesh;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 6001, 4, true, 2, 60, 1.0f},
      {std::nullopt, 6000, 3, true, 2, 45, 0.75f},
      {std::nullopt, 3400, 2, false, 1, 45, 0.5f},
      {std::nullopt, 1400, 1, false, 1, 30, 0.5f},
      {std::nullopt, 601, 1, false, 1, 30, 0.5f},
      {std::nullopt, 600, 0, false, 0, 30, 0.4f},
      {2, 8192, 2, true, 1, 45, 0.5f},   // a stored level stays on a larger machine
      {7, 8192, 7, true, 0, 30, 0.4f},   // outside 0-4: level 0's row, stored back as it was
      {-1, 5000, 3, true, 2, 45, 0.75f},  // -1 stored: none chosen yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "memory " << c.memory << " stored " << c.storedLevel.value_or(-99));
    PlayerPrefs::DeleteAll();
    if (c.storedLevel) PlayerPrefs::SetInt("QUANLITY_LEVEL", *c.storedLevel);
    QualitySettings::vSyncCount = 1;
    TamselGameConfig config;
    config.ChooseAndApply(c.memory);
    EXPECT_EQ(TamselGameConfig::quanlityLevel, c.level);
    EXPECT_EQ(TamselGameConfig::shadowOn, c.shadows);
    EXPECT_EQ(QualitySettings::presetIndex, c.preset);
    EXPECT_EQ(QualitySettings::targetFrameRate, c.frameRate);
    EXPECT_EQ(QualitySettings::vSyncCount, 0);
    EXPECT_EQ(QualitySettings::isShadowOn, c.shadows);
    EXPECT_FLOAT_EQ(TamselGameConfig::simplyMesh, c.simplyMesh);
    ASSERT_TRUE(PlayerPrefs::Save());  // as the profile's save does
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("QUANLITY_LEVEL", -1), c.level);
    EXPECT_EQ(PlayerPrefs::GetInt("SHADOW_ON", -1), c.shadows ? 1 : 0);
  }
}

TEST_F(GraphicsQualityTest, TheSettingsScreenChangesTakeEffectAtOnceAndAreKept) {
  PlayerPrefs::SetInt("QUANLITY_LEVEL", 4);
  TamselGameConfig* config = Config();
  engine.Frame(engine.frameSeconds);
  ASSERT_EQ(TamselGameConfig::Live(), config);
  EXPECT_EQ(QualitySettings::ShadowMapSize() > 0, true);

  config->SetShadowOn(false);
  EXPECT_EQ(QualitySettings::ShadowMapSize(), 0);
  config->SettingQuantity(1);
  EXPECT_EQ(QualitySettings::presetIndex, 1);
  EXPECT_EQ(QualitySettings::targetFrameRate, 30);
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("QUANLITY_LEVEL", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SHADOW_ON", -1), 0);

  // A second one (the boot scene loaded again) goes; the first stays.
  GameObject* again = engine.CreateObject("TamselGameConfig", nullptr, false);
  again->AddComponent<TamselGameConfig>();
  Ref<GameObject> second = again;
  again->SetActive(true);
  engine.Frame(engine.frameSeconds);
  EXPECT_FALSE(second);
  EXPECT_EQ(TamselGameConfig::Live(), config);
}

TEST_F(GraphicsQualityTest, SimplifyingReducesToAboutTheFactorOnceForEverySharer) {
  const std::shared_ptr<const Mesh> sphere = Mesh::Primitive("sphere:32:16");
  std::shared_ptr<const Mesh> half = MeshSimplifier::Simplify(sphere, 0.5f);
  ASSERT_NE(half, sphere);
  const double share = static_cast<double>(half->triangleCount()) / static_cast<double>(sphere->triangleCount());
  EXPECT_GT(share, 0.3);
  EXPECT_LE(share, 0.55);
  for (const MeshVertex& v : half->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  EXPECT_EQ(MeshSimplifier::Simplify(sphere, 0.5f), half);  // kept: one mesh to draw instanced
  EXPECT_EQ(MeshSimplifier::Simplify(half, 0.5f), half);    // not reduced a second time
  EXPECT_EQ(MeshSimplifier::Simplify(sphere, 1.0f), sphere);

  // A hard edge stays hard: the flat ends of a cylinder keep their upright normals
  // where a plain weld would bend them towards the sides.
  std::shared_ptr<const Mesh> cylinder = MeshSimplifier::Simplify(Mesh::Primitive("cylinder:32"), 0.5f);
  int ends = 0;
  for (size_t i = 0; i + 2 < cylinder->indices.size(); i += 3) {
    const MeshVertex* corner[3] = {&cylinder->vertices[cylinder->indices[i]],
                                   &cylinder->vertices[cylinder->indices[i + 1]],
                                   &cylinder->vertices[cylinder->indices[i + 2]]};
    const glm::vec3 face = glm::normalize(
        glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position));
    if (std::abs(face.y) < 0.99f) continue;
    ++ends;
    for (const MeshVertex* v : corner) EXPECT_NEAR(v->normal.y, face.y, 1e-3f);
  }
  EXPECT_GT(ends, 0);

  // Vertices no triangle names (the spare tip of a cone's last slice) are left out
  // instead of being looked up at a place they do not have.
  for (const char* name : {"cone:8", "cone:4"}) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const Mesh> cone = Mesh::Primitive(name);
    std::shared_ptr<const Mesh> reduced = MeshSimplifier::Simplify(cone, 0.4f);
    ASSERT_NE(reduced, nullptr);
    EXPECT_GT(reduced->triangleCount(), 0u);
    EXPECT_LE(reduced->triangleCount(), cone->triangleCount());
    for (uint32_t i : reduced->indices) EXPECT_LT(i, reduced->vertices.size());
  }

  // A mesh whose triangles name missing vertices is kept as it is, and said why.
  auto broken = std::make_shared<Mesh>(*sphere);
  broken->indices[4] = 100000;
  std::string error;
  EXPECT_EQ(MeshSimplifier::Simplify(broken, 0.5f, &error), broken);
  EXPECT_FALSE(error.empty());
}

TEST_F(GraphicsQualityTest, SimplifyMeshFollowsTheLevelOrItsOwnEntry) {
  const std::shared_ptr<const Mesh> sphere = Mesh::Primitive("sphere:32:16");
  struct Case {
    int level;
    std::vector<float> perLevel;
    bool isReduced;
  };
  const std::vector<Case> cases = {
      {4, {}, false},                           // level 4 without a list: nothing
      {4, {0.4f, 0.5f, 0.6f, 0.8f}, false},     // a list too short for level 4
      {4, {0.4f, 0.5f, 0.6f, 0.8f, 0.5f}, true},  // entry 4
      {0, {}, true},                            // the level's factor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    MeshSimplifier::ClearCache();
    TamselGameConfig::quanlityLevel = c.level;
    TamselGameConfig::simplyMesh = TamselGameConfig::RowOf(c.level).simplyMesh;
    MeshRenderer* a = Renderer("a", sphere);
    MeshRenderer* b = Renderer("b", sphere);
    GameObject* holder = engine.CreateObject("holder", nullptr, false);
    auto* simplify = holder->AddComponent<SimplifyMesh>();
    simplify->meshFillters = {a};
    simplify->skinnedMeshs = {b};
    simplify->quanlity = c.perLevel;
    holder->SetActive(true);
    engine.Frame(engine.frameSeconds);
    EXPECT_EQ(a->mesh != sphere, c.isReduced);
    EXPECT_EQ(a->mesh, b->mesh);  // both renderers draw one mesh
    if (c.isReduced) {
      const float q = c.perLevel.size() > static_cast<size_t>(c.level) ? c.perLevel[static_cast<size_t>(c.level)]
                                                                      : TamselGameConfig::simplyMesh;
      EXPECT_LE(a->mesh->triangleCount(), static_cast<size_t>(static_cast<float>(sphere->triangleCount()) * q) + 2);
    }
  }
}

TEST_F(GraphicsQualityTest, SimplifyChildrenReducesEverythingBelowWithItsOwnQuality) {
  TamselGameConfig::quanlityLevel = 4;  // the level does not matter
  GameObject* root = engine.CreateObject("root", nullptr, false);
  auto* top = root->AddComponent<MeshRenderer>();
  top->mesh = Mesh::Primitive("capsule:24:8");
  auto* below = GameObject::Create("below", root)->AddComponent<MeshRenderer>();
  below->mesh = Mesh::Primitive("cylinder:32");
  auto* skinned = GameObject::Create("skinned")->AddComponent<MeshRenderer>();
  auto* simplify = root->AddComponent<SimplifyChildren>();
  simplify->quality = 0.5f;
  simplify->skinned = skinned;
  root->SetActive(true);
  engine.Frame(engine.frameSeconds);
  EXPECT_LT(top->mesh->triangleCount(), Mesh::Primitive("capsule:24:8")->triangleCount());
  EXPECT_LT(below->mesh->triangleCount(), Mesh::Primitive("cylinder:32")->triangleCount());
  EXPECT_EQ(skinned->mesh, below->mesh);
}

TEST_F(GraphicsQualityTest, GoodsIconsByTypeWithTheFirstForAnythingElse) {
  GameObject* go = engine.CreateObject("GraphicManager", nullptr, false);
  auto* manager = go->AddComponent<GraphicManager>();
  auto first = std::make_shared<Sprite>(), potato = std::make_shared<Sprite>();
  manager->sprIconItems = {first, nullptr, nullptr, potato};
  go->SetActive(true);
  ASSERT_EQ(GraphicManager::Live(), manager);
  EXPECT_EQ(manager->GetSprIconItem(ItemType::KHOAI_TAY), potato);
  EXPECT_EQ(manager->GetSprIconItem(ItemType::NONE), first);
  EXPECT_EQ(manager->GetSprIconItem(ItemType::PIZZA), first);  // beyond the list
  manager->sprIconItems.clear();
  EXPECT_EQ(manager->GetSprIconItem(ItemType::KHOAI_TAY), nullptr);  // empty: nothing, no crash
}

}  // namespace
}  // namespace sf::test
