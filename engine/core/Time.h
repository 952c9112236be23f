#pragma once
// Game time as the frame loop sees it. Read anywhere on the main thread; only the frame loop
// (and tests) advance it.

#include <cstdint>

namespace Engine {

class Time {
public:
  // The fixed step a fresh process starts with.
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  // Longest frame the game clock accepts, so a stall does not run hundreds of fixed steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static float deltaTime() { return state.deltaTime; }
  static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
  // Scaled seconds since start-up.
  static double time() { return state.time; }
  static double unscaledTime() { return state.unscaledTime; }
  // Fixed-step time: advances by fixedDeltaTime() at each fixed step.
  static double fixedTime() { return state.fixedTime; }
  // The length of a fixed step in scaled seconds.
  static float fixedDeltaTime() { return state.fixedDeltaTime; }
  // Sets the fixed step from the next frame on (time already owed is run in steps of the new
  // length). A length that is not positive and finite is logged and ignored.
  static void SetFixedDeltaTime(float seconds);
  static float timeScale() { return state.timeScale; }
  static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }
  static std::int64_t frameCount() { return state.frameCount; }
  // Wall-clock seconds since the process started, whatever the frame pacing.
  static double realtimeSinceStartup();
  // True while the loop runs fixed steps (FixedUpdate sees the fixed delta as deltaTime).
  static bool inFixedStep() { return state.inFixedStep; }

  // Frame loop: starts frame N with the given unscaled length; returns how many fixed steps
  // the accumulator now owes.
  static int BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  // Back to the state of a fresh process (tests).
  static void Reset();

private:
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float accumulator = 0;
    float frameDeltaTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State state;
};

}  // namespace Engine
