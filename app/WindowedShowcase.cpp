/*
 * Builds a small shop scene entirely in code: a camera and a sun, coloured primitives for the
 * floor, shelves, goods and a player, then a canvas with a money bar, a timer and a button. One
 * helper makes the mesh objects and another the UI rectangles; both hand back a pointer so the
 * caller can parent further objects to the result or add components. Nothing looks for an earlier
 * copy, so a second call adds a second set of objects.
 */
#include "app/WindowedRuntime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sf {
namespace {

// Position and scale are local, so under a parent they are multiplied by the parent's scale.
GameObject* Part(const char* name, std::shared_ptr<const Mesh> mesh, glm::vec3 position,
                 glm::vec3 scale, glm::vec4 color, GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(position);
  g->transform()->SetLocalScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  return g;
}

RectTransform* Panel(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  // Anchors and pivot share one point, which pins that point of the panel to the same point of its
  // parent. With both anchors equal, sizeDelta is the panel's whole size.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

void BuildShowcaseScene() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 7.0f;
  cameraObject->transform()->SetPosition({-14.0f, 20.0f, -14.0f});
  // Aiming comes after placing, since the direction depends on where the camera stands. From here
  // it looks diagonally across the floor, about 45 degrees down (20 up, 19.8 away).
  cameraObject->transform()->LookAt({0.0f, 0.0f, 0.0f});

  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<DirectionalLight>();
  sun->transform()->SetPosition({6.0f, 12.0f, -4.0f});
  sun->transform()->LookAt({0.0f, 0.0f, 0.0f});

  Part("Floor", Mesh::Plane(), {0, 0, 0}, {20, 1, 20}, {0.82f, 0.8f, 0.74f, 1});
  const glm::vec4 goods[] = {{0.9f, 0.3f, 0.25f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.65f, 0.35f, 1}};
  for (int s = 0; s < 3; ++s) {
    // Shelves stand at x = -4, 0 and 4. The five goods of the first run from -5 to -3, centred on
    // it.
    GameObject* shelf = Part("Shelf", Mesh::Box(), {-4.0f + 4.0f * s, 0.6f, 3.0f}, {3.0f, 1.2f, 1.0f},
                             {0.55f, 0.42f, 0.3f, 1});
    for (int i = 0; i < 5; ++i)
      Part("Goods", Mesh::Cylinder(), {-5.0f + 4.0f * s + 0.5f * i, 1.45f, 3.0f}, {0.35f, 0.5f, 0.35f},
           goods[s]);
    (void)shelf;
  }
  GameObject* player = Part("Player", Mesh::Capsule(), {0, 1, -1}, {0.8f, 0.5f, 0.8f}, {0.2f, 0.45f, 0.85f, 1});
  // The player's scale shrinks this offset: 1.3 * 0.5 puts the head 0.65 above the player's
  // origin, at world height 1.65.
  Part("Head", Mesh::Sphere(), {0, 1.3f, 0}, {0.9f, 1.1f, 0.9f}, {0.96f, 0.8f, 0.65f, 1}, player);
  Part("Cone", Mesh::Cone(), {3.5f, 0.5f, -2.5f}, {0.8f, 1.0f, 0.8f}, {1.0f, 0.5f, 0.1f, 1});
  Part("Machine", Mesh::Box(), {-4.0f, 0.8f, -3.0f}, {1.6f, 1.6f, 1.6f}, {0.7f, 0.72f, 0.78f, 1});
  for (int i = 0; i < 4; ++i)
    Part("Money", Mesh::Box(), {-1.5f, 0.08f + 0.16f * i, -4.0f}, {0.6f, 0.14f, 0.35f}, {0.35f, 0.75f, 0.35f, 1});

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->referenceResolution = {1280.0f, 720.0f};
  // Hangs from the middle of the top edge, 16 units below it.
  RectTransform* bar = Panel("MoneyBar", canvasObject, {0.5f, 1.0f}, {0.0f, -16.0f}, {300.0f, 56.0f});
  bar->gameObject()->AddComponent<Image>()->color = {0.1f, 0.12f, 0.16f, 0.8f};
  RectTransform* money = Panel("MoneyText", bar->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Panel gave the text a zero size, so it has no area of its own until stretched over the bar.
  money->Stretch();
  auto* text = money->gameObject()->AddComponent<Text>();
  text->text = "$ 1,250";
  text->fontSize = 34.0f;
  text->isBold = true;
  text->alignment = TextAnchor::MiddleCenter;

  RectTransform* timer = Panel("Timer", canvasObject, {0.0f, 1.0f}, {20.0f, -20.0f}, {72.0f, 72.0f});
  auto* fill = timer->gameObject()->AddComponent<Image>();
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;
  // Seven tenths of the full turn, 252 degrees, is drawn.
  fill->fillAmount = 0.7f;
  fill->color = {1.0f, 0.8f, 0.2f, 1.0f};

  RectTransform* button = Panel("UpgradeButton", canvasObject, {1.0f, 0.0f}, {-24.0f, 24.0f}, {220.0f, 70.0f});
  button->gameObject()->AddComponent<Image>()->color = {0.2f, 0.6f, 0.95f, 1.0f};
  button->gameObject()->AddComponent<Button>();
  RectTransform* label = Panel("Label", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  label->Stretch(6.0f);
  auto* labelText = label->gameObject()->AddComponent<Text>();
  labelText->text = "Upgrade";
  labelText->fontSize = 30.0f;
  labelText->alignment = TextAnchor::MiddleCenter;
}

}  // namespace sf
