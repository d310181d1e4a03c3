// The window's events as the engine hears them: pause on focus loss and minimising,
// quit on close and Ctrl+Q. On a phone these are the moments the game saves.

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakCheck.h"

namespace sf::test {
namespace {

// Holds what the listener heard, in order. The engine calls the component and the tests read the
// result, so both share this one list, and SetUp must empty it or one test would see another's
// lines.
std::vector<std::string> heard;

class PauseListener : public Component {
public:
  SF_COMPONENT(PauseListener)
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

class WindowEventsTest : public EngineTest {
protected:
  Window window;
  Input input;
  void SetUp() override {
    EngineTest::SetUp();
    heard.clear();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SF_LEAK_CHECK_OFF();  // the GL driver keeps what it allocates for a context
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.isHidden = true;
    if (!window.Open(settings)) GTEST_SKIP() << "no OpenGL context can be made here: " << window.error();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameObject::Create("listener")->AddComponent<PauseListener>();
  }
  void TearDown() override {
    window.Close();
    SF_LEAK_CHECK_ON();
    EngineTest::TearDown();
  }
  void Send(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }
  void Key(SDL_Keycode sym, SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  using Lines = std::vector<std::string>;
};

TEST_F(WindowEventsTest, FocusAndMinimisingPauseOnceAndResume) {
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Send(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second pause
  window.PumpEvents(engine, input);
  EXPECT_EQ(heard, (Lines{"pause"}));
  Send(SDL_WINDOWEVENT_RESTORED);  // still without focus
  window.PumpEvents(engine, input);
  EXPECT_EQ(heard, (Lines{"pause"}));
  // Focus is back and the window is no longer minimised, so neither reason to pause is left.
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  window.PumpEvents(engine, input);
  EXPECT_EQ(heard, (Lines{"pause", "resume"}));
}

TEST_F(WindowEventsTest, KeysHeldWhenFocusGoesAreReleased) {
  Key(SDLK_w, SDL_SCANCODE_W, 0);
  window.PumpEvents(engine, input);
  EXPECT_GT(input.axes().y, 0.0f);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);  // the key-up will never come
  window.PumpEvents(engine, input);
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));
}

TEST_F(WindowEventsTest, CtrlQAsksToQuitButPlainQDoesNot) {
  // The plain key goes first: once a quit has been requested, the check for false would prove
  // nothing.
  Key(SDLK_q, SDL_SCANCODE_Q, 0);
  window.PumpEvents(engine, input);
  EXPECT_FALSE(engine.isQuitRequested());
  Key(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL);
  window.PumpEvents(engine, input);
  EXPECT_TRUE(engine.isQuitRequested());
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksToQuit) {
  Send(SDL_WINDOWEVENT_CLOSE);
  window.PumpEvents(engine, input);
  EXPECT_TRUE(engine.isQuitRequested());
  // Closing only raises the request; the listener hears of it when the quit is delivered.
  engine.DeliverQuit();
  EXPECT_EQ(heard, (Lines{"quit"}));
}

}  // namespace
}  // namespace sf::test
