#pragma once
// A headless engine with the UI system on a 1280 x 720 screen, silent audio, a sound
// controller, the game's design tables and a fresh profile, and the UI manager made
// from its template; clicks go through the engine's input, which hands them to the UI
// system's hit testing as the windowed runtime connects them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/services/SoundController.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class ScreensTest : public EngineTest {
protected:
  UiSystem* ui = &engine.System<UiSystem>();
  SilentAudio* silent = nullptr;
  GameData* data = nullptr;
  UIManager* manager = nullptr;
  Input* input = &engine.System<Input>();
  HookConnection capture, release;

  void SetUp() override {
    EngineTest::SetUp();
    BeforeGameData();
    capture = input->pointerCapture.Connect([this](int id, glm::vec2 at) { return ui->PointerDown(id, at); });
    release = input->pointerRelease.Connect([this](int id, glm::vec2 at) { ui->PointerUp(id, at); });
    silent = &Audio::UseSilent();
    Resources::SetRoot(AssetRoot());
    data = GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject* sound = engine.CreateObject("SoundController", nullptr, false);
    sound->AddComponent<SoundController>();
    sound->SetActive(true);
    GameObject* made = Instantiate(Resources::Load("UI/UIManager"));
    ASSERT_NE(made, nullptr);
    manager = made->GetComponent<UIManager>();
    Frames();  // GameData loads the tables and the (new) profile
  }
  // What a suite sets up before the game's data and profile load (a clock of its own).
  virtual void BeforeGameData() {}
  // The asset folder the test runs on (the game's own unless a suite says otherwise).
  virtual std::filesystem::path AssetRoot() { return SHOPFLOOR_ASSET_DIR; }

  static void SetScreen(int w, int h) {
    Screen::width = w;
    Screen::height = h;
    Screen::dpiScale = 1.0f;
  }
  // The centre of an element as the UI system lays it out now (screen pixels).
  glm::vec2 CenterOf(const Component* element) {
    ui->Layout();
    RectTransform* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    return rt ? rt->screenRect().center() : glm::vec2(-1.0f);
  }
  // A press and release at the element's centre, through the UI's hit testing: whatever
  // lies on top there takes the click.
  void Click(const Component* element) {
    Tap(CenterOf(element));
  }
  // A press and release at a point of the screen (pixels).
  void Tap(glm::vec2 at) {
    input->PointerDown(0, at);
    input->PointerUp(0, at);
  }
  // True when the element's centre would take a press (it is shown and nothing covers it).
  bool IsClickable(const Component* element) {
    if (!element || !element->gameObject()->activeInHierarchy()) return false;
    Graphic* hit = ui->Raycast(CenterOf(element));
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
      if (t == element->transform()) return true;
    return false;
  }
  static std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string("<none>"); }
  static bool IsShown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool IsShown(const GameObject* g) { return g && g->activeInHierarchy(); }
  template <class T>
  static bool IsShown(const Ref<T>& c) { return IsShown(c.Get()); }
};

}  // namespace sf::test
