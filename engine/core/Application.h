#pragma once
// Process-wide settings that game code asks of the platform. The frame loop reads the
// frame-rate target at every wall-clock frame. Main thread.

namespace Engine {

class Application {
public:
  // Wall-clock frame-rate target; 0 or less runs unlimited. Default 60.
  static void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }
  static int targetFrameRate() { return state.targetFrameRate; }

  // Back to the defaults (tests).
  static void Reset() { state = State{}; }

private:
  struct State {
    int targetFrameRate = 60;
  };
  static State state;
};

}  // namespace Engine
