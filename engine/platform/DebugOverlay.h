#pragma once
// The developers' overlay: Dear ImGui over the game's picture, for the debug panel only (game
// screens use the engine's UI). Started on a window's GL context; each frame the host hands it
// the SDL events (through the event pump's listener) and a function that makes the ImGui
// calls, drawn over everything else. Process-wide state; main thread only.

#include <functional>

union SDL_Event;

namespace Engine {

class Window;

class DebugOverlay {
public:
  // Starts ImGui with its SDL and OpenGL 3 back ends on the window's context; false (logged)
  // when a back end refuses. Once.
  static bool Start(Window& window);
  static bool IsStarted();
  // Lets ImGui see an SDL event (pointer and keys over its windows).
  static void ProcessEvent(const SDL_Event& event);
  // Runs one ImGui frame: draw makes the calls, and the result is drawn over the current picture.
  static void Draw(const std::function<void()>& draw);
  // Stops the back ends and drops the context, before the window goes.
  static void Shutdown();
};

}  // namespace Engine
