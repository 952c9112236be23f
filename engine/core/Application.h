#pragma once
// Process-wide settings that game code asks of the platform. The frame loop reads the
// frame-rate target at every wall-clock frame; the application takes a quit request at the
// start of every frame. Main thread.

#include <optional>

namespace Engine {

class Application {
public:
  // Exit codes beside 0 (normal) and 2 (a usage or script error).
  static constexpr int FatalExitCode = 1;       // a state the game cannot go on from
  static constexpr int WorldInUseExitCode = 3;  // the world is played by another process

  // Wall-clock frame-rate target; 0 or less runs unlimited. Default 60.
  static void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }
  static int targetFrameRate() { return state.targetFrameRate; }

  // Asks the application to end after this frame with `exitCode` (a world that cannot be
  // played, game data the game cannot run without). The first request's code is kept.
  static void Quit(int exitCode) {
    if (!state.quitCode) state.quitCode = exitCode;
  }
  // The pending quit request, cleared (the application, once a frame).
  static std::optional<int> TakeQuitRequest() {
    std::optional<int> code = state.quitCode;
    state.quitCode.reset();
    return code;
  }

  // Back to the defaults (tests).
  static void Reset() { state = State{}; }

private:
  struct State {
    int targetFrameRate = 60;
    std::optional<int> quitCode;
  };
  static State state;
};

}  // namespace Engine
