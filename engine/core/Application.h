#pragma once
// Process-wide settings that game code asks of the platform: the frame-rate target and whether
// the pointer cursor is shown. The application applies them to the frame loop and the window
// each frame, so game code needs neither. Main thread.

namespace Engine {

class Application {
public:
  // Wall-clock frame-rate target; 0 or less runs unlimited. Default 60.
  static void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }
  static int targetFrameRate() { return state.targetFrameRate; }

  // Shows or hides the pointer cursor over the game window.
  static void SetCursorVisible(bool visible) { state.cursorVisible = visible; }
  static bool cursorVisible() { return state.cursorVisible; }

  // Back to the defaults (tests).
  static void Reset() { state = State{}; }

private:
  struct State {
    int targetFrameRate = 60;
    bool cursorVisible = true;
  };
  static State state;
};

}  // namespace Engine
