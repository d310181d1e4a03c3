// Scene files can build a lit, rendered corner of the store with a HUD from the
// rendering and UI components alone.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class SceneComponentsTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(SHOPFLOOR_TEST_DIR "/data/assets");
  }
  template <class T>
  static T* On(const char* path) {
    std::string_view p(path);
    const size_t slash = p.find('/');
    GameObject* g = GameObject::Find(p.substr(0, slash));
    if (g && slash != std::string_view::npos) g = g->transform()->Find(p.substr(slash + 1))->gameObject();
    return g ? g->GetComponent<T>() : nullptr;
  }
};

TEST_F(SceneComponentsTest, RenderingAndUiComponentsReadTheirFieldsFromAScene) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Showroom")) << SceneManager::lastError();

  auto* camera = On<Camera>("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
  // 0x99 is 153, and 153 / 255 = 0.6; the scene's colour bytes arrive as floats from 0 to 1.
  EXPECT_NEAR(camera->backgroundColor.z, 0x99 / 255.0f, 1e-6);
  EXPECT_EQ(Camera::main(), camera);

  ASSERT_NE(On<DirectionalLight>("Sun"), nullptr);
  EXPECT_FALSE(On<DirectionalLight>("Sun")->isShadows);
  EXPECT_EQ(On<MeshRenderer>("Floor")->mesh, Mesh::Plane());
  EXPECT_EQ(On<MeshRenderer>("Crate")->mesh, Mesh::Box());

  auto* canvas = On<Canvas>("Hud");
  EXPECT_EQ(canvas->sortingOrder, 2);
  // The canvas must hold the very camera component found above, so a reference between objects in
  // the file has been resolved.
  EXPECT_EQ(canvas->worldCamera.Get(), camera);
  auto* bar = On<Image>("Hud/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  EXPECT_EQ(On<RectTransform>("Hud/Bar")->sizeDelta, glm::vec2(200, 20));
  auto* label = On<Text>("Hud/Label");
  EXPECT_EQ(label->text, "Open for business");
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
}

TEST_F(SceneComponentsTest, AnUnknownPrimitiveNamesTheFileObjectAndKey) {
  // Replaces the root chosen in SetUp for this test alone; TearDown resets it either way.
  Resources::SetRoot(SHOPFLOOR_TEST_DIR "/data/render");
  EXPECT_FALSE(SceneManager::LoadSceneNow("BadMesh"));
  const std::string& error = SceneManager::lastError();
  // Only the parts a scene author needs to find the mistake are looked for, so the wording of the
  // message can change freely.
  EXPECT_NE(error.find("scenes/BadMesh.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Blob"), std::string::npos) << error;
  EXPECT_NE(error.find("mesh"), std::string::npos) << error;
  EXPECT_NE(error.find("teapot"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf::test
