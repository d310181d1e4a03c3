// Renders small scenes offscreen (SDL_VIDEODRIVER=offscreen, Mesa's llvmpipe) and reads
// the pictures back, as a person would look at them.

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakCheck.h"

namespace sf::test {
namespace {

constexpr int kWidth = 320, kHeight = 200;

class ScreenshotTest : public EngineTest {
protected:
  Window window;
  std::unique_ptr<Renderer> renderer;
  UiSystem* ui = nullptr;
  std::unique_ptr<UiRenderer> uiRenderer;
  HookConnection draw;
  // Read when the fixture is constructed, before a test body can change the switch, so TearDown
  // can restore it.
  bool wasShadowOn = QualitySettings::isShadowOn;

  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Mesa's llvmpipe keeps a few hundred bytes per context and per compiled shader
    // variant that it never frees; the leak checker looks away while GL is in use.
    SF_LEAK_CHECK_OFF();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.isHidden = true;
    bool isOpen = window.Open(settings);
    if (!isOpen) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << window.error();
    }
    renderer = std::make_unique<Renderer>();
    bool isReady = renderer->Init();
    ui = &engine.System<UiSystem>();
    uiRenderer = std::make_unique<UiRenderer>(*ui);
    isReady = uiRenderer->Init() && isReady;
    ASSERT_TRUE(isReady);
    draw = engine.onRender.Connect([this] {
      renderer->Render(Screen::width, Screen::height);
      uiRenderer->Render(1.0f / 60.0f);
    });
  }
  void TearDown() override {
    draw.Disconnect();
    uiRenderer.reset();
    renderer.reset();
    window.Close();
    SF_LEAK_CHECK_ON();
    EngineTest::TearDown();
  }
  ImageFile Shot(int frames = 2) {
    Frames(frames);
    return Renderer::ReadPixels(Screen::width, Screen::height);
  }

  Camera* camera = nullptr;
  GameObject* box = nullptr;
  Text* label = nullptr;
  Image* bar = nullptr;

  // A box on a floor under a sun, seen from above at an angle, and a canvas with a
  // label in its top-left corner and a half-filled bar at the bottom.
  void BuildScene() {
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({-8, 10, -8});
    cam->transform()->LookAt({0, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.0f;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetPosition({3, 10, -1});
    sun->transform()->LookAt({0, 0, 0});
    sun->AddComponent<DirectionalLight>();
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetLocalScale({30, 1, 30});
    auto* f = floor->AddComponent<MeshRenderer>();
    f->mesh = Mesh::Plane();
    f->color = {0.8f, 0.8f, 0.8f, 1};
    box = GameObject::Create("box");
    // With a scale of 2 and its centre at y = 1, the box stands on the floor and its top is at y =
    // 2, the height the tests sample.
    box->transform()->SetPosition({0, 1, 0});
    box->transform()->SetLocalScale({2, 2, 2});
    auto* b = box->AddComponent<MeshRenderer>();
    b->mesh = Mesh::Box();
    b->color = {0.9f, 0.3f, 0.2f, 1};

    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* text = GameObject::Create("label", canvas);
    auto* rt = text->AddComponent<RectTransform>();
    // Anchors and pivot in one corner pin the rectangle there, so the label covers x 0 to 200 and
    // y 0 to 40 in picture pixels, where y grows downwards.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 40};
    label = text->AddComponent<Text>();
    label->text = "Shopfloor";
    label->fontSize = 28;
    label->color = {0.1f, 0.1f, 0.3f, 1};
    GameObject* fill = GameObject::Create("bar", canvas);
    auto* frt = fill->AddComponent<RectTransform>();
    frt->anchorMin = frt->anchorMax = frt->pivot = {0, 0};
    frt->sizeDelta = {100, 20};
    bar = fill->AddComponent<Image>();
    bar->color = {0, 1, 0, 1};
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Half of the 100 px width is filled, so green ends at x = 50.
    bar->fillAmount = 0.5f;
  }
};

// The sum runs from 0 to 765; adding the bytes promotes them to int, so it cannot wrap.
int Brightness(glm::u8vec4 p) { return p.x + p.y + p.z; }

TEST_F(ScreenshotTest, PictureShowsLitGeometryAndTheLabel) {
  BuildScene();
  ImageFile picture = Shot();
  // Setting this variable to a path keeps the picture for a look by eye; the checks do not depend
  // on it.
  if (const char* keep = std::getenv("SHOPFLOOR_KEEP_SCREENSHOT")) picture.SavePng(keep);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  // Lit geometry: the box's top and its sun-facing side differ in light, and neither
  // is the background.
  glm::vec3 top = camera->WorldToScreenPoint({0, 2, 0});
  // The middle of the box's -z face, which is turned towards both the camera and the sun.
  glm::vec3 side = camera->WorldToScreenPoint({0, 1, -1});
  glm::u8vec4 topPixel = picture.At(static_cast<int>(top.x), static_cast<int>(top.y));
  glm::u8vec4 sidePixel = picture.At(static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(topPixel.x, topPixel.y) << "the red box shows at its place";
  EXPECT_GT(Brightness(topPixel), 60);
  EXPECT_NE(Brightness(topPixel), Brightness(sidePixel)) << "faces turned differently to the sun";

  // The label: pixels inside its rectangle change when its text goes, none outside.
  label->text.clear();
  // Taken with nothing but the text changed, so a differing pixel can only come from the label.
  ImageFile without = Shot();
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (picture.At(x, y) == without.At(x, y)) continue;
      (x < 200 && y < 40 ? changedInside : changedOutside)++;
    }
  EXPECT_GT(changedInside, 100);
  EXPECT_EQ(changedOutside, 0);

  // The half-filled bar: green on its left half, floor on its right half.
  EXPECT_EQ(picture.At(25, kHeight - 10), (glm::u8vec4{0, 255, 0, 255}));
  // Row 190 is the middle of the 20 px bar, and x = 75 lies inside its rectangle but past the
  // fill.
  EXPECT_NE(picture.At(75, kHeight - 10), (glm::u8vec4{0, 255, 0, 255}));
}

TEST_F(ScreenshotTest, ShadowSwitchOnlyDarkensTheFloorBehindTheBox) {
  BuildScene();
  label->text.clear();
  bar->gameObject()->SetActive(false);
  QualitySettings::isShadowOn = true;
  ImageFile shadowed = Shot();
  // The floor and the box each count as a caster.
  EXPECT_EQ(renderer->stats().shadowCasters, 2);
  QualitySettings::isShadowOn = false;
  ImageFile plain = Shot();
  EXPECT_EQ(renderer->stats().shadowCasters, 0);
  int darker = 0, lighter = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int d = Brightness(shadowed.At(x, y)) - Brightness(plain.At(x, y));
      // The limits differ on purpose: a real shadow must darken clearly, while a pixel may
      // brighten by no more than a rounding step.
      if (d < -30) ++darker;
      if (d > 3) ++lighter;
    }
  EXPECT_GT(darker, 200) << "a shadow falls";
  EXPECT_EQ(lighter, 0);
}

TEST_F(ScreenshotTest, EveryPresetDrawsTheWholeWindowAndKeepsTheUiSharp) {
  BuildScene();
  label->text.clear();
  QualitySettings::isShadowOn = false;  // the same light in every preset
  const int was = QualitySettings::presetIndex;
  QualitySettings::SetQualityLevel(2);
  const ImageFile full = Shot();
  const glm::vec3 top = camera->WorldToScreenPoint({0, 2, 0});
  for (int preset : {0, 1}) {
    SCOPED_TRACE(preset);
    QualitySettings::SetQualityLevel(preset);
    const ImageFile picture = Shot();
    ASSERT_EQ(picture.width, kWidth);
    const glm::u8vec4 box = picture.At(static_cast<int>(top.x), static_cast<int>(top.y));
    EXPECT_GT(box.x, box.y) << "the red box shows at its place";
    // The world reaches every edge of the window, as at full resolution.
    for (glm::ivec2 at : {glm::ivec2{2, 60}, glm::ivec2{kWidth - 3, 2}, glm::ivec2{kWidth - 3, kHeight - 3}})
      EXPECT_NEAR(Brightness(picture.At(at.x, at.y)), Brightness(full.At(at.x, at.y)), 30) << at.x << "," << at.y;
    // The UI is not scaled with the world: the bar's edge is exact.
    EXPECT_EQ(picture.At(25, kHeight - 10), (glm::u8vec4{0, 255, 0, 255}));
    EXPECT_NE(picture.At(75, kHeight - 10), (glm::u8vec4{0, 255, 0, 255}));
  }
  QualitySettings::SetQualityLevel(was);
}

TEST_F(ScreenshotTest, RepeatedMeshesShareOneDrawCall) {
  BuildScene();
  for (int i = 0; i < 4; ++i) {
    GameObject* g = GameObject::Create("goods");
    g->transform()->SetPosition({2.0f + i, 0.5f, 2.0f});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    // Keeps the goods out of the caster count, which must stay at the floor and the box. The flag
    // must not split the draw call either.
    r->isCastShadows = false;
  }
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<MeshRenderer>()->mesh = Mesh::Sphere();
  // If inactive objects were drawn, the sphere would add a third draw call and a seventh instance.
  hidden->SetActive(false);
  // A single frame, so that the objects are still drawn as instances and not yet merged.
  Shot(1);
  EXPECT_EQ(renderer->stats().drawCalls, 2);  // the plane, and five boxes together
  EXPECT_EQ(renderer->stats().instances, 6);
  EXPECT_EQ(renderer->stats().shadowCasters, 2);
}

// Pixels whose colour differs by more than the tolerance in any channel.
int Differing(const ImageFile& a, const ImageFile& b, int tolerance = 2) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      // The bytes are widened to int before the subtraction, or 10 - 20 would wrap round. Alpha is
      // left out of the comparison, and b must be at least as large as a.
      glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
      if (std::max({d.x, d.y, d.z}) > tolerance) ++n;
    }
  return n;
}

// Objects that stay put are merged into shared buffers after a while; what they show
// must not change, whatever their shape, scale or mirroring.
TEST_F(ScreenshotTest, MergedStaticGeometryDrawsWhatTheObjectsDrew) {
  BuildScene();
  label->text.clear();
  bar->gameObject()->SetActive(false);
  struct Part { const char* mesh; glm::vec3 position, scale, euler; glm::vec4 color; };
  // The shapes are chosen to strain merging: turned, evenly and unevenly scaled, flat, and one
  // with a negative x scale. Mirroring reverses the winding of triangles, so baked vertices that
  // ignored it would lose their visible faces.
  const Part parts[] = {
      {"cylinder:8", {2.5f, 0.5f, 0.5f}, {1, 1, 1}, {0, 20, 0}, {0.2f, 0.6f, 0.9f, 1}},
      {"sphere:8:6", {-2.0f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f}, {0, 0, 0}, {0.9f, 0.8f, 0.1f, 1}},
      {"box", {1.0f, 0.3f, -2.5f}, {-1.5f, 0.6f, 1.0f}, {0, 35, 0}, {0.4f, 0.9f, 0.4f, 1}},  // mirrored
      {"cone:6", {-1.5f, 0.5f, -1.5f}, {1, 1, 1}, {0, 0, 15}, {0.8f, 0.4f, 0.9f, 1}},
      {"plane", {0.0f, 0.01f, 2.5f}, {2, 1, 1}, {0, 0, 0}, {0.9f, 0.5f, 0.5f, 1}},
  };
  for (const Part& p : parts) {
    GameObject* g = GameObject::Create(p.mesh);
    g->transform()->SetPosition(p.position);
    g->transform()->SetLocalScale(p.scale);
    g->transform()->SetLocalEulerAngles(p.euler);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Primitive(p.mesh);
    r->color = p.color;
  }
  ImageFile drawnOneByOne = Shot(1);
  // On the first frame nothing has stayed put long enough, which makes this picture the reference.
  EXPECT_EQ(renderer->stats().merged, 0);
  ImageFile merged = Shot(60);
  EXPECT_EQ(renderer->stats().merged, 7) << "the floor, the box and the five parts";
  EXPECT_LT(renderer->stats().drawCalls, 7);
  // Merging lowers the draw calls, but casters are still counted per object.
  EXPECT_EQ(renderer->stats().shadowCasters, 7);
  // Eight pixels of 320 x 200 = 64000 may differ by more than the tolerance.
  EXPECT_LE(Differing(drawnOneByOne, merged), 8) << "at most a rounding difference along an edge";
}

bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 2) {
  glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
  return std::max({d.x, d.y, d.z}) <= tolerance;
}

// A merged object that moves, changes colour or is switched off shows so on that frame,
// and so does a merged child whose parent moves.
TEST_F(ScreenshotTest, ChangedStaticObjectShowsItsChangeAtOnce) {
  BuildScene();
  label->text.clear();
  bar->gameObject()->SetActive(false);
  // Without shadows the flat floor under a directional light has one colour, so a sample from one
  // spot can stand for the floor elsewhere.
  QualitySettings::isShadowOn = false;
  GameObject* shelf = GameObject::Create("shelf");
  shelf->transform()->SetPosition({-2.5f, 0, 2.5f});
  GameObject* crate = GameObject::Create("crate", shelf);
  crate->transform()->SetLocalPosition({0, 0.5f, 0});
  auto* crateLook = crate->AddComponent<MeshRenderer>();
  crateLook->mesh = Mesh::Box();
  crateLook->color = {0.2f, 0.8f, 0.3f, 1};
  Shot(60);
  // The floor, the box and the crate; the shelf has no renderer and does not count.
  ASSERT_EQ(renderer->stats().merged, 3);
  auto pixelAt = [&](const ImageFile& image, glm::vec3 world) {
    glm::vec3 s = camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  // Tops follow from position plus half the height: the box moves to y = 1 and is 2 high, giving
  // 2; the crate sits 0.5 above the shelf and is 1 high, giving 1.
  const glm::vec3 boxTop{0, 2, 0}, boxNewTop{2.5f, 2, -1.5f}, crateTop{-2.5f, 1, 2.5f}, crateNewTop{-2.5f, 1, 0.5f};
  ImageFile before = Shot(1);
  // Sampled before the move, while the box's later place still shows bare floor.
  const glm::u8vec4 floorColour = pixelAt(before, boxNewTop), boxColour = pixelAt(before, boxTop);

  box->transform()->SetPosition({2.5f, 1, -1.5f});
  // One frame only: a stale merged buffer would still show the box at its old place.
  ImageFile moved = Shot(1);
  EXPECT_TRUE(Near(pixelAt(moved, boxTop), floorColour)) << "nothing left where it stood";
  EXPECT_TRUE(Near(pixelAt(moved, boxNewTop), boxColour)) << "its top where it went";

  box->GetComponent<MeshRenderer>()->color = {0.2f, 0.3f, 0.9f, 1};
  ImageFile recoloured = Shot(1);
  EXPECT_GT(pixelAt(recoloured, boxNewTop).z, pixelAt(recoloured, boxNewTop).x + 60);

  // Only the parent is touched. The crate's local position stays the same, so the change has to be
  // noticed through its world transform.
  shelf->transform()->SetPosition({-2.5f, 0, 0.5f});
  ImageFile carried = Shot(1);
  EXPECT_TRUE(Near(pixelAt(carried, crateNewTop), pixelAt(before, crateTop)));
  EXPECT_TRUE(Near(pixelAt(carried, crateTop), floorColour));

  crate->SetActive(false);
  EXPECT_TRUE(Near(pixelAt(Shot(1), crateNewTop), floorColour)) << "the floor shows again";
}

// The merged casters' shadow depth is kept from frame to frame and drawn again only when
// they or the light's window change; whatever happens, the picture is the one a shadow
// map drawn afresh gives, pixel for pixel.
TEST_F(ScreenshotTest, KeptShadowDepthDrawsWhatAFreshShadowMapDraws) {
  BuildScene();
  label->text.clear();
  bar->gameObject()->SetActive(false);
  QualitySettings::isShadowOn = true;
  GameObject* walker = GameObject::Create("walker");
  walker->transform()->SetPosition({-1.5f, 0.75f, 1.5f});
  walker->transform()->SetLocalScale({0.5f, 1.5f, 0.5f});
  walker->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
  GameObject* crate = nullptr;
  Shot(60);  // everything merged
  ASSERT_EQ(renderer->stats().merged, 3);
  Transform* view = camera->transform();
  const glm::vec3 sight = view->position();
  struct Step {
    const char* what;
    std::function<void()> change;
    int redrawn;  // 1: the merged casters' depth is drawn again, 0: kept, -1: either
  };
  const Step steps[] = {
      {"nothing changes", [] {}, 0},
      {"a merged caster moves", [&] { walker->transform()->SetPosition({-1.0f, 0.75f, 1.5f}); }, 1},
      {"it walks on", [&] { walker->transform()->SetPosition({-0.2f, 0.75f, 2.0f}); }, 0},
      {"the camera moves a little", [&] { view->SetPosition(view->position() + view->right() * 0.2f); }, 0},
      {"the camera moves far", [&] { view->SetPosition(view->position() + view->right() * 6.0f); }, 1},
      {"a crate is placed", [&] {
         crate = GameObject::Create("crate");
         crate->transform()->SetPosition({3.0f, 0.5f, 0.0f});
         crate->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
       }, 0},
      {"it stays put and is merged", [&] { Frames(40); }, -1},
      {"it is switched off", [&] { crate->SetActive(false); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    renderer->isShadowCacheOn = true;
    const ImageFile kept = Shot(1);
    if (step.redrawn >= 0) EXPECT_EQ(renderer->stats().isStaticShadowDrawn, step.redrawn == 1);
    renderer->isShadowCacheOn = false;
    const ImageFile fresh = Shot(1);
    EXPECT_EQ(Differing(kept, fresh, 0), 0);
  }
  // What moves throws its shadow over the kept depth.
  renderer->isShadowCacheOn = true;
  view->SetPosition(sight);
  Shot(1);
  const ImageFile withWalker = Shot(1);
  walker->GetComponent<MeshRenderer>()->isCastShadows = false;
  const ImageFile withoutWalker = Shot(1);
  EXPECT_FALSE(renderer->stats().isStaticShadowDrawn);
  int darker = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Brightness(withWalker.At(x, y)) + 30 < Brightness(withoutWalker.At(x, y))) ++darker;
  EXPECT_GT(darker, 30) << "the walker's shadow";
}

// Objects the camera cannot see are left out; one that only just shows, or whose shadow
// falls into the picture, still counts.
TEST_F(ScreenshotTest, CullingLeavesOutOnlyWhatCannotShow) {
  BuildScene();
  label->text.clear();
  bar->gameObject()->SetActive(false);
  // Leaves just the floor and the two posts to be counted.
  box->SetActive(false);
  auto add = [](glm::vec3 at, glm::vec3 scale) {
    GameObject* g = GameObject::Create("post");
    g->transform()->SetPosition(at);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    r->color = {0.1f, 0.2f, 0.9f, 1};
    return g;
  };
  // Its centre just past the right edge of the picture, a post shows a few pixel columns.
  glm::vec3 edge = camera->ScreenToWorldPoint({kWidth - 1.0f, kHeight * 0.5f, 20.0f});
  // The camera's right vector is horizontal, so setting y to 0 below moves the post up or down the
  // picture but not sideways.
  glm::vec3 inward = -camera->transform()->right();
  // The factor -0.45 puts the centre 0.45 units outside the edge. The camera looks at the post
  // corner on, so it reaches 0.71 units sideways and about 0.26 show. At 200 px for 8 units, or 25
  // px per unit, that is 6 to 7 columns, within the 8 scanned below.
  add({edge.x + inward.x * -0.45f, 0, edge.z + inward.z * -0.45f}, {1, 1, 1});
  add({40, 0.5f, 40}, {1, 1, 1});  // far outside
  // With shadows off, an object out of view has no shadow to keep it in the frame.
  QualitySettings::isShadowOn = false;
  for (int frames : {1, 60}) {  // drawn one by one, then merged
    SCOPED_TRACE(frames);
    ImageFile picture = Shot(frames);
    // The far post alone is left out; the count must stay the same once the objects are merged.
    EXPECT_EQ(renderer->stats().culled, 1);
    int blue = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = kWidth - 8; x < kWidth; ++x)
        if (picture.At(x, y).z > picture.At(x, y).x + 60) ++blue;
    EXPECT_GT(blue, 0) << "the post at the edge shows";
  }

  // A post behind the camera's top edge, lit from behind it, throws its shadow into view.
  GameObject* lamp = FindObjectOfType<DirectionalLight>()->gameObject();
  // With the lamp at the origin, the target given to LookAt is simply the direction of the light.
  lamp->transform()->SetPosition({0, 0, 0});
  // The camera's up vector, flattened and negated, points from the top of the picture towards the
  // viewer. The light falls that way and downwards, so shadows run down the picture.
  lamp->transform()->LookAt(-camera->transform()->up() * glm::vec3(1, 0, 1) + glm::vec3(0, -0.6f, 0));
  QualitySettings::isShadowOn = true;
  // Pixel row -30 lies above the picture. The post is 3 high, so lifting its centre by 1.5 stands
  // it on the floor. Its shadow is about 3.3 units long, some 55 px down the picture, and so
  // reaches roughly row 25.
  GameObject* top = add(camera->ScreenToPlane({kWidth * 0.5f, -30.0f}, 0).value() + glm::vec3(0, 1.5f, 0),
                        {1, 3, 1});
  ImageFile shadowed = Shot(1);
  top->SetActive(false);
  ImageFile plain = Shot(1);
  int darker = 0;
  // The shadow enters from the top, so the upper half is enough.
  for (int y = 0; y < kHeight / 2; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Brightness(shadowed.At(x, y)) + 30 < Brightness(plain.At(x, y))) ++darker;
  EXPECT_GT(darker, 50) << "the shadow of a caster out of view";
}

TEST_F(ScreenshotTest, SavedPngReadsBackTheSamePixels) {
  BuildScene();
  ImageFile picture = Shot(1);
  auto path = std::filesystem::temp_directory_path() / "shopfloor-screenshot-test.png";
  ASSERT_TRUE(picture.SavePng(path.string()));
  ImageFile back = ImageFile::Load(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(back.width, picture.width);
  EXPECT_EQ(back.height, picture.height);
  // PNG is lossless, so the bytes must match exactly, with no tolerance.
  EXPECT_EQ(back.pixels, picture.pixels);
  // A folder that does not exist must give false, not an exception.
  EXPECT_FALSE(picture.SavePng("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST_F(ScreenshotTest, PictureFileShowsInAnImage) {
  // A 2x2 picture: red on top, blue below, written where the asset root points.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "shopfloor-sprite-test";
  std::filesystem::create_directories(root / "UI");
  ImageFile picture;
  picture.width = picture.height = 2;
  // Four bytes per pixel, RGBA, with the top row first: two red pixels, then two blue.
  picture.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  ASSERT_TRUE(picture.SavePng((root / "UI" / "flag.png").string()));
  Resources::SetRoot(root);
  auto sprite = Sprite::Load("UI/flag");
  // Restored before the first check on the sprite, because a failing ASSERT leaves the test at
  // once.
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size, glm::vec2(2, 2));

  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* flag = GameObject::Create("flag", canvas);
  auto* rt = flag->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {40, 40};
  flag->AddComponent<Image>()->sprite = sprite;
  ImageFile shot = Shot();
  // GL never hands out 0 as a texture name, so any other value means the picture was uploaded by
  // the time it was drawn.
  EXPECT_NE(sprite->texture, 0u);
  // The 40 px image stretches each source row over 20 px. Rows 5 and 35 keep away from the seam at
  // 20, where filtering can blend red and blue; a flipped picture would swap the two samples.
  glm::u8vec4 upper = shot.At(20, 5), lower = shot.At(20, 35);
  EXPECT_GT(upper.x, 200);
  EXPECT_LT(upper.z, 60);
  EXPECT_GT(lower.z, 200);
  EXPECT_LT(lower.x, 60);
  std::filesystem::remove_all(root);
}

// Needs no window, as nothing here is drawn. A direct load reports a missing picture with null,
// but a JSON field that names one throws, so that a misspelt name in a scene does not pass as an
// empty image. An explicit JSON null is how a field asks for no sprite.
TEST(SpriteTest, MissingPictureGivesNoSpriteAndAFieldNamesIt) {
  EXPECT_EQ(Sprite::Load("UI/no-such-picture"), nullptr);
  EXPECT_EQ(Sprite::Load("../outside"), nullptr);
  std::shared_ptr<const Sprite> s;
  EXPECT_THROW(from_json(nlohmann::json("UI/no-such-picture"), s), std::invalid_argument);
  from_json(nlohmann::json(nullptr), s);
  EXPECT_EQ(s, nullptr);
}

TEST_F(ScreenshotTest, TheJoystickShowsWhereItIsHeldAndGoesWhenReleased) {
  GameObject* overlay = GameObject::Create("overlay");
  overlay->AddComponent<RectTransform>();
  overlay->AddComponent<Canvas>();
  overlay->AddComponent<JoystickView>();
  Input& input = engine.System<Input>();
  // Fixes the reach of the knob: the pointer goes 100 px to the right, but the knob stops at 100 +
  // 40 = 140, the pixel sampled below.
  input.joystick.radius = 40;
  ImageFile idle = Shot();
  input.PointerDown(0, {100, 100});
  input.PointerMove(0, {200, 100});  // the knob sits on the rim, 40 px to the right
  ImageFile held = Shot();
  EXPECT_GT(Brightness(held.At(140, 100)), Brightness(idle.At(140, 100)) + 200) << "the knob";
  EXPECT_LT(Brightness(held.At(100, 100)), Brightness(idle.At(100, 100)) + 1) << "the disc darkens or keeps";
  EXPECT_EQ(held.At(300, 20), idle.At(300, 20)) << "nothing far from the stick";
  input.PointerUp(0, {200, 100});
  // Every byte is compared with the idle picture, so neither the disc nor the knob may leave a
  // trace after the release.
  EXPECT_EQ(Shot().pixels, idle.pixels);
}

}  // namespace
}  // namespace sf::test
