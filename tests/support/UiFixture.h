#pragma once
// A headless UI on a 1000 x 800 screen: canvases and elements built from code, laid out
// by the engine's UI system.

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class UiTest : public EngineTest {
protected:
  UiSystem* ui = &engine.System<UiSystem>();
  void SetUp() override {
    EngineTest::SetUp();
    Screen::width = 1000;
    Screen::height = 800;
  }
  Canvas* MakeCanvas(const char* name, int order = 0) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // An element anchored at the bottom-left corner of its parent, at (x, y) up, of size (w, h).
  template <class T = Image>
  T* Element(const char* name, Component* parent, float x, float y, float w, float h) {
    GameObject* g = GameObject::Create(name, parent->gameObject());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return g->AddComponent<T>();
  }
  // A full click (press and release) at a screen pixel (y down).
  void Click(glm::vec2 at, int pointer = 0) {
    ui->PointerDown(pointer, at);
    ui->PointerUp(pointer, at);
  }
};

}  // namespace sf::test
