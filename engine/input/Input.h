#pragma once
// Input: one place where keyboard, gamepad and pointers meet.
//
// Movement is two axes in -1..1 (x right, y up the screen / forward): the keyboard
// (WASD and the arrows), the gamepad's left stick and the on-screen joystick all add
// into them, and the sum is kept within the unit circle, so a diagonal is never faster
// than a straight line. While something covers the game (movementCover) or blocks the
// input (Block), the axes read zero whichever of the three moves them. The back action
// is Escape or the gamepad's B button.
//
// A pointer that goes down is first offered to whoever the runtime connected to
// pointerCapture (the UI); only those it does not take reach the joystick, and a taken
// pointer's release goes back to it through pointerRelease.
//
// Input is the engine's input system: engine.System<Input>(), one per run. The platform
// layer (or a test) feeds events; game code reads the state. Every event fed is heard
// by onEvent first, as an InputEvent (what a recording keeps), and Apply feeds one back.

#include <set>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Hook.h"
#include "engine/input/VirtualJoystick.h"

namespace sf {

enum class Key { W, A, S, D, Up, Down, Left, Right, Escape, Space, Enter, Count };
enum class GamepadButton { A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// One event fed into Input, as a value: the call it stands for and its arguments.
struct InputEvent {
  enum class Type { BeginFrame, KeyDown, KeyUp, ButtonDown, ButtonUp, Stick, PointerDown, PointerMove, PointerUp,
                    ReleaseAll, Pause, Resume, Count };
  Type type = Type::BeginFrame;
  int code = 0;          // the Key or GamepadButton, or the pointer's id
  glm::vec2 at{0.0f};    // the stick's value or the pointer's place
};

class Input : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Input;

  VirtualJoystick joystick;
  float gamepadDeadZone = 0.2f;  // stick travel that reads as zero, 0..1

  // ---- pointer capture (connected by the runtime) --------------------------------------
  // Offered every pointer that goes down; true when it takes the pointer.
  Hook<bool(int pointerId, glm::vec2 screen)> pointerCapture;
  // Hears the release of every pointer it took (far off screen when focus was lost).
  Hook<void(int pointerId, glm::vec2 screen)> pointerRelease;
  // True while something over the game takes every pointer, so that no press reaches
  // the joystick (a screen's backdrop, a waiting shield; connected by the game's
  // screens): the axes then read zero for the keys and the gamepad's stick too, and a
  // joystick held from before moves nothing until it is uncovered.
  Hook<bool()> movementCover;

  // ---- events --------------------------------------------------------------------------
  // Starts a new frame: "pressed this frame" flags clear.
  void BeginFrame();
  void KeyDown(Key key);
  void KeyUp(Key key);
  void GamepadButtonDown(GamepadButton button);
  void GamepadButtonUp(GamepadButton button);
  void GamepadStick(glm::vec2 value);  // left stick, -1..1, y up
  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerMove(int pointerId, glm::vec2 screen);
  void PointerUp(int pointerId, glm::vec2 screen);
  // Everything lets go (focus lost): keys, buttons, stick, pointers.
  void ReleaseAll();
  // The application went to the background (everything lets go) or came back: the
  // engine's components hear OnApplicationPause.
  void ApplicationPause(bool isPaused);
  // Feeds an event as its own call above would.
  void Apply(const InputEvent& event);
  // Hears every event fed, before it takes effect (the run's recording).
  Hook<void(const InputEvent&)> onEvent;
  // Whether feeding the event now would change anything: a key let go that is not held,
  // a held key or button pressed again, the stick set where it is, or a frame begun with
  // no press to forget, would not (a recording leaves those out).
  bool Changes(const InputEvent& event) const;

  // ---- state ---------------------------------------------------------------------------
  bool IsKeyHeld(Key key) const { return keys.count(key) != 0; }
  // True in the frame the key went down (a held key's repeats do not count).
  bool IsKeyDown(Key key) const { return keysDown.count(key) != 0; }
  bool IsButtonHeld(GamepadButton button) const { return buttons.count(button) != 0; }
  // True in the frame the gamepad button went down.
  bool IsButtonDown(GamepadButton button) const { return buttonsDown.count(button) != 0; }
  // Each source as it is held, covered or not.
  glm::vec2 keyboardAxes() const;  // length <= 1
  glm::vec2 gamepadAxes() const;   // the left stick, dead zone applied, length <= 1
  // The movement: all three together, length <= 1; zero while covered or blocked.
  glm::vec2 axes() const;
  bool isMovementStopped() const { return blockers > 0 || movementCover(); }
  // True in the frame the back action was pressed.
  bool isBackPressed() const { return isBackDown && blockers == 0; }

  // ---- blocking ------------------------------------------------------------------------
  // While anything blocks the input (a full-screen ad over the game), the axes read zero
  // and the back action is not pressed; pointers still reach whoever captures them (the
  // ad's own close button). Each Block(true) is undone by one Block(false).
  void Block(bool isOn);
  bool isBlocked() const { return blockers > 0; }
  // Where a pointer was last seen (pressed, moved or released), pixels from the top-left;
  // the middle of nowhere, (-1, -1), before any pointer event.
  glm::vec2 pointerPosition() const { return lastPointer; }
  // Pointer releases so far (taken by the UI or not): a count that only grows, so a
  // reader that remembers it sees every release after that, however frames fall.
  unsigned long long pointerReleases() const { return releases; }

private:
  std::set<Key> keys;
  std::set<Key> keysDown;  // went down this frame
  std::set<GamepadButton> buttons;
  std::set<GamepadButton> buttonsDown;  // went down this frame
  glm::vec2 stick{0.0f};
  std::set<int> capturedPointers;  // pointers pointerCapture took at their press
  bool isBackDown = false;
  glm::vec2 lastPointer{-1.0f};
  unsigned long long releases = 0;
  int blockers = 0;
};

}  // namespace sf
