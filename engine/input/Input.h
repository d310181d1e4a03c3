#pragma once
// Input: one place where keyboard, gamepad and pointers meet.
//
// Movement is two axes in -1..1 (x right, y up the screen / forward): the keyboard
// (WASD and the arrows), the gamepad's left stick and the on-screen joystick all add
// into them, and the sum is kept within the unit circle, so a diagonal is never faster
// than a straight line. The back action is Escape or the gamepad's B button.
//
// Pointers go to the UI first; only those the UI does not take reach the joystick.
// The platform layer (or a test) feeds events; game code reads the state.

#include <set>

#include <glm/glm.hpp>

#include "engine/input/VirtualJoystick.h"

namespace sf {

class UiSystem;

enum class Key { W, A, S, D, Up, Down, Left, Right, Escape, Space, Enter, Count };
enum class GamepadButton { A, B, X, Y, Start, Back, Count };

class Input {
public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The live input state (one exists for the whole process; the runtime makes it).
  static Input& Current();

  VirtualJoystick joystick;
  float gamepadDeadZone = 0.2f;  // stick travel that reads as zero, 0..1
  UiSystem* ui = nullptr;        // takes pointers first when set (else UiSystem::Current)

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

  // ---- state ---------------------------------------------------------------------------
  bool IsKeyHeld(Key key) const { return keys.count(key) != 0; }
  // True in the frame the key went down (a held key's repeats do not count).
  bool IsKeyDown(Key key) const { return keysDown.count(key) != 0; }
  glm::vec2 keyboardAxes() const;  // length <= 1
  glm::vec2 gamepadAxes() const;   // dead zone applied, length <= 1
  glm::vec2 axes() const;          // all three together, length <= 1
  // True in the frame the back action was pressed.
  bool backPressed() const { return isBackPressed; }

private:
  std::set<Key> keys;
  std::set<Key> keysDown;  // went down this frame
  std::set<GamepadButton> buttons;
  glm::vec2 stick{0.0f};
  std::set<int> uiPointers;  // pointers the UI took at their press
  bool isBackPressed = false;
};

}  // namespace sf
