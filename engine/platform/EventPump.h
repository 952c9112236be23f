#pragma once
// The once-per-frame drain of SDL's event queue. Each event is turned into the state of the
// input devices (keyboard, mouse, touch screen, gamepads, text), handed to the window (quit,
// close, resize, F11) and then to an optional listener (the debug overlay). Gamepads come and
// go through SDL_GameController hot-plug events. After the events, the cursor and text-input
// requests that the game made on the devices are applied to SDL.
//
// Mouse and touch positions become pixels of the drawn picture from its lower-left corner
// (the window's size and drawable size give the scale); without a window they stay as SDL
// gives them. Events SDL makes up from touches for the mouse are dropped: fingers come
// through the touch screen only. Main thread only.

#include <functional>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class InputSystem;
class Window;

class EventPump {
public:
  // Feeds the given devices (the process-wide ones by default); nothing runs before Start.
  explicit EventPump(InputSystem& input);
  EventPump();
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Starts SDL's event and game-controller subsystems; false, with the reason logged, when
  // SDL refuses (gamepads then stay away, the rest goes on).
  bool Start();
  // The window to feed and to take the screen size from; not owned; nullptr when headless.
  void SetWindow(Window* fed) { window = fed; }
  // Mouse as touch: the left mouse button becomes a finger (Touchscreen::kMouseFingerId), so
  // pressing, dragging and letting go touch the screen instead of clicking; the position still
  // moves the mouse. For trying the on-screen controls on a desktop.
  void SetMouseAsTouch(bool on);
  bool IsMouseAsTouch() const { return mouseAsTouch; }
  // Whether the platform knows a touch screen (SDL's video must be up, as a window brings it).
  static bool HasTouchScreen();
  // Called with every event after the devices and the window have seen it.
  void SetListener(std::function<void(const SDL_Event&)> listener);

  // Starts the input frame, handles every queued event and applies the cursor and text-input
  // requests. Once per frame, before the fixed steps.
  void PumpEvents();
  // Handles one event as PumpEvents does (tests feed made-up events through it).
  void HandleEvent(const SDL_Event& event);

  // True once SDL reported a quit request (window closed, Ctrl+C).
  bool IsQuitRequested() const { return quitRequested; }

private:
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(int instanceId);
  void ApplyRequests();

  InputSystem& input;
  Window* window = nullptr;
  std::function<void(const SDL_Event&)> listener;
  std::map<int, _SDL_GameController*> controllers;
  bool started = false;
  bool quitRequested = false;
  bool mouseAsTouch = false;
  bool mouseFingerDown = false;
  Vec2 mouseFingerAt{0, 0};
  // What SDL was last told; -1 until told once.
  int appliedRelative = -1;
  int appliedVisible = -1;
  int appliedLocked = -1;
};

}  // namespace Engine
