/*
 * Keeps the game clock in one static State. BeginFrame advances the scaled and unscaled clocks and
 * returns how many fixed steps are due; each step then runs between BeginFixedStep and
 * EndFixedStep, which switch deltaTime to the fixed length and back.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag TimeLog("Time", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {
namespace {
const auto processStart = std::chrono::steady_clock::now();
}

Time::State Time::state;

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

int Time::BeginFrame(float unscaledDelta) {
  // Limited before scaling: a stall of 2 s counts as 1/3 s, and a negative length as 0.
  unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
  state.unscaledDeltaTime = unscaledDelta;
  state.deltaTime = unscaledDelta * state.timeScale;
  state.frameDeltaTime = state.deltaTime;
  state.unscaledTime += unscaledDelta;
  state.time += state.deltaTime;
  ++state.frameCount;
  // The accumulator holds scaled time, so a time scale of 0 stops the fixed steps too.
  state.accumulator += state.deltaTime;
  const float step = state.fixedDeltaTime;
  // Time left over carries into the next frame: from an empty accumulator, a 0.05 s frame with
  // 0.02 s steps owes 2 steps and keeps about 0.01 s.
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from drifting past a step by rounding.
  while (state.accumulator + 1e-6f >= step) {
    state.accumulator -= step;
    ++steps;
  }
  return steps;
}

void Time::SetFixedDeltaTime(float seconds) {
  // The negated comparison also refuses NaN. A step of zero would keep the loop in BeginFrame from
  // ending.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    TimeLog.Error(
        fmt::format("fixed step of {} s refused; it stays {} s", seconds, state.fixedDeltaTime));
    return;
  }
  state.fixedDeltaTime = seconds;
}

void Time::BeginFixedStep() {
  state.inFixedStep = true;
  state.deltaTime = fixedDeltaTime();
  state.fixedTime += state.deltaTime;
}

void Time::EndFixedStep() {
  state.inFixedStep = false;
  // BeginFrame saved this value because the fixed steps overwrite deltaTime.
  state.deltaTime = state.frameDeltaTime;
}

void Time::Reset() { state = State{}; }

}  // namespace Engine
