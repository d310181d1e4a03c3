#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace sf {
namespace {

constexpr int kMousePointer = 0;  // fingers use 1 + their index

// Returns false and leaves key unset for an unmapped scancode, so callers must test the result
// before reading key.
bool ToKey(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_W: key = Key::W; return true;
    case SDL_SCANCODE_A: key = Key::A; return true;
    case SDL_SCANCODE_S: key = Key::S; return true;
    case SDL_SCANCODE_D: key = Key::D; return true;
    case SDL_SCANCODE_UP: key = Key::Up; return true;
    case SDL_SCANCODE_DOWN: key = Key::Down; return true;
    case SDL_SCANCODE_LEFT: key = Key::Left; return true;
    case SDL_SCANCODE_RIGHT: key = Key::Right; return true;
    case SDL_SCANCODE_ESCAPE: key = Key::Escape; return true;
    case SDL_SCANCODE_SPACE: key = Key::Space; return true;
    case SDL_SCANCODE_RETURN: key = Key::Enter; return true;
    default: return false;
  }
}

bool ToButton(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

// The negative side of a Sint16 reaches one step further, so each side has its own divisor: -32768
// gives -1 and 32767 gives 1, with 0 staying 0.
float StickValue(Sint16 v) { return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f; }

}  // namespace

Window::~Window() { Close(); }

// Probes by starting video and stopping it again. SDL counts subsystem starts, so the matching
// quit doesn't shut video down under a window that is already open.
bool Window::IsVideoAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

bool Window::Open(const WindowSettings& settings) {
  // Reopening drops the old window, context and pad first, so their handles are not overwritten
  // while still live.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    lastError = std::string("no display: ") + SDL_GetError();
    return false;
  }
  isVideoStarted = true;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no pad is fine
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.isHidden) flags |= SDL_WINDOW_HIDDEN;
  if (settings.isFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            settings.width, settings.height, flags);
  if (!window) {
    // The SDL error is copied before Close, whose own SDL calls could replace it.
    lastError = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  glContext = SDL_GL_CreateContext(window);
  if (!glContext) {
    lastError = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window, glContext);
  SDL_GL_SetSwapInterval(0);  // vsync off: the frame-rate target paces the loop
  Screen::isFullScreen = settings.isFullScreen;
  // The flags are set directly, without SetPaused, so opening sends the engine no pause call.
  isPausedState = false;
  isFocused = true;
  isMinimised = false;
  UpdateScreen();
  return true;
}

// Releases in reverse order of dependence: pad and context, then the window, then the subsystems
// they need. Each handle is cleared, so a second call, such as the destructor's, does nothing.
void Window::Close() {
  if (gamepad) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad));
  gamepad = nullptr;
  if (glContext) SDL_GL_DeleteContext(glContext);
  glContext = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (isVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  isVideoStarted = false;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  if (window) SDL_GL_GetDrawableSize(window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  if (window) SDL_GL_GetDrawableSize(window, &w, &h);
  return h;
}

void Window::UpdateScreen() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // A drawable size of zero keeps the last good one, so Screen's sizes stay above zero. The scale
  // is drawable width over window width: 2560 pixels across 1280 points gives 2.
  if (pw > 0 && ph > 0) {
    Screen::width = pw;
    Screen::height = ph;
  }
  Screen::dpiScale = (w > 0 && pw > 0) ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

void Window::SwapBuffers() {
  if (window) SDL_GL_SwapWindow(window);
}

void Window::ToggleFullScreen() { SetFullScreen(!Screen::isFullScreen); }

void Window::SetFullScreen(bool isOn) {
  if (!window || isOn == Screen::isFullScreen) return;
  Screen::isFullScreen = isOn;
  SDL_SetWindowFullscreen(window, isOn ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreen();
}

void Window::SetPaused(Input& input, bool paused) {
  if (paused == isPausedState) return;
  isPausedState = paused;
  input.ApplicationPause(paused);
}

void Window::PumpEvents(Engine& engine, Input& input) {
  if (!isInputIgnored) input.BeginFrame();
  SDL_Event e;
  auto points = [&](float x, float y) {
    return glm::vec2{x * Screen::dpiScale, y * Screen::dpiScale};
  };
  while (SDL_PollEvent(&e)) {
    if (isInputIgnored && e.type != SDL_QUIT && !(e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
      continue;
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(input, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(input, false);
        break;
      case SDL_APP_TERMINATING:
        engine.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: isFocused = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: isFocused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: isMinimised = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: isMinimised = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateScreen(); break;
          case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
          default: break;
        }
        SetPaused(input, !isFocused || isMinimised);
        break;
      case SDL_KEYDOWN: {
        SDL_Keycode sym = e.key.keysym.sym;
        if (sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
          engine.RequestQuit();
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          ToggleFullScreen();
          break;
        }
        Key key;
        if (!e.key.repeat && ToKey(e.key.keysym.scancode, key)) input.KeyDown(key);
        break;
      }
      case SDL_KEYUP: {
        Key key;
        if (ToKey(e.key.keysym.scancode, key)) input.KeyUp(key);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(kMousePointer, points(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(kMousePointer, points(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.PointerMove(kMousePointer, points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
        glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::width), e.tfinger.y * static_cast<float>(Screen::height)};
        if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
        else input.PointerUp(id, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (!gamepad) gamepad = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (gamepad && SDL_GameControllerFromInstanceID(e.cdevice.which) == gamepad) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad));
          gamepad = nullptr;
          input.GamepadStick({0.0f, 0.0f});
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        if (!ToButton(e.cbutton.button, b)) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) input.GamepadButtonDown(b);
        else input.GamepadButtonUp(b);
        break;
      }
      default:
        break;
    }
  }
  if (gamepad) {
    auto* pad = static_cast<SDL_GameController*>(gamepad);
    float x = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    float y = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    input.GamepadStick({x, -y});  // the pad's y grows downwards
  }
}

}  // namespace sf
