/*
 * Drives each frame by interleaving the callbacks registered per phase with the component updates
 * that Behaviours runs. RunFrame first takes the frame's start and game time, which
 * Time::BeginFrame turns into a number of fixed steps, and finally sleeps relative to that same
 * start. Run repeats this until a quit is requested or the frame limit is reached.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Application.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Behaviours.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <thread>

namespace Engine {

FrameLoop::FrameLoop(FramePacing pacing) : framePacing(pacing) {}

int FrameLoop::AddCallback(FramePhase phase, std::string name, std::function<void()> callback) {
  callbacks.push_back(Callback{nextId, phase, std::move(name), std::move(callback), false});
  return nextId++;
}

void FrameLoop::RemoveCallback(int id) {
  for (Callback& c : callbacks) {
    if (c.id == id) c.removed = true;
  }
  // Erasing would invalidate the reference RunPhase holds to the running callback, so inside a
  // phase the entry is only marked and the outermost RunPhase sweeps it out.
  if (phaseDepth == 0) std::erase_if(callbacks, [](const Callback& c) { return c.removed; });
}

void FrameLoop::RunPhase(FramePhase phase) {
  // By index over the count at the start: callbacks added now wait for the next frame, and
  // removed ones are only marked until no phase runs (a deque keeps the running one in place).
  ++phaseDepth;
  const std::size_t count = callbacks.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Callback& c = callbacks[i];
    if (c.phase != phase || c.removed) continue;
    try {
      c.run();
    } catch (const std::exception& e) {
      Log::Error("Frame callback '" + c.name + "' failed: " + e.what());
    } catch (...) {
      Log::Error("Frame callback '" + c.name + "' failed");
    }
  }
  if (--phaseDepth == 0) std::erase_if(callbacks, [](const Callback& c) { return c.removed; });
}

float FrameLoop::NextFrameTime() {
  const Clock::time_point now = Clock::now();
  if (framePacing != FramePacing::WallClock) {
    frameStart = now;
    return headlessFrameTime;
  }
  const int rate = Application::targetFrameRate();
  // The first wall-clock frame has no previous start to measure from, so it gets a nominal length:
  // 0.02 s at a target rate of 50, or 1/60 s when the rate is not positive.
  const float elapsed = started ? std::chrono::duration<float>(now - frameStart).count()
                                : (rate > 0 ? 1.0f / rate : kHeadlessFrameTime);
  started = true;
  frameStart = now;
  return elapsed;
}

void FrameLoop::SleepOutFrame() {
  const int rate = Application::targetFrameRate();
  double seconds = 0;
  if (framePacing == FramePacing::Headless) {
    seconds = double(headlessFrameTime) / kHeadlessSpeedLimit;
  } else if (framePacing == FramePacing::WallClock && rate > 0) {
    seconds = 1.0 / rate;
  } else {
    return;
  }
  const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Counting from the frame's start includes the work already done, so an overlong frame does not
  // wait at all. With the default headless frame time the slot is 1/60 s divided by 20, about 0.83
  // ms.
  std::this_thread::sleep_until(frameStart + length);
}

void FrameLoop::RunFrame() {
  Behaviours& behaviours = Behaviours::Get();
  const int steps = Time::BeginFrame(NextFrameTime());
  RunPhase(FramePhase::EventsAndInput);
  behaviours.RunStarts();
  for (int i = 0; i < steps; ++i) {
    Time::BeginFixedStep();
    RunPhase(FramePhase::Physics);
    behaviours.RunFixedUpdate();
    Time::EndFixedStep();
  }
  behaviours.RunStarts();
  behaviours.RunUpdate();
  RunPhase(FramePhase::NextFrame);
  behaviours.RunLateUpdate();
  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  behaviours.RunDestroys();
  SceneManager::ProcessSceneChange();
  SleepOutFrame();
}

int FrameLoop::Run(int maxFrames) {
  // Nothing resets quitting, so after a quit request a later Run returns the code without running
  // a frame.
  for (int frame = 0; !quitting && (maxFrames <= 0 || frame < maxFrames); ++frame) RunFrame();
  return code;
}

void FrameLoop::RequestQuit(int exitCode) {
  quitting = true;
  code = exitCode;
}

}  // namespace Engine
