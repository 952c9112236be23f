#pragma once
// The main loop. One frame runs, in this order:
//   EventsAndInput callbacks
//   for each fixed step owed by the game clock: Physics callbacks, then FixedUpdate
//   Update, then NextFrame callbacks (tasks waiting a frame)
//   LateUpdate, then Animation callbacks (tweens, animators)
//   Render callbacks, then EndOfFrame callbacks (tasks waiting for the end of the frame)
//   deferred destroys, then the scene change
// Components due to Start get it before the fixed steps and again before Update. The loop
// knows nothing of the modules plugged into its phases. Headless pacing makes every frame
// exactly 1/60 s of game time and runs frames as fast as the speed limit below allows (twenty
// times real time); wall-clock pacing measures real
// time and sleeps out the rest of each frame to hold the target frame rate. Main thread only.

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace Engine {

enum class FramePhase { EventsAndInput, Physics, NextFrame, Animation, Render, EndOfFrame };

// Headless: 1/60 s frames, at most kHeadlessSpeedLimit times real time. Unpaced: the same
// frames back to back with no sleep (benchmarks). WallClock: real time at the target rate.
enum class FramePacing { Headless, Unpaced, WallClock };

class FrameLoop {
public:
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
  // Headless frames run at most this many times faster than real time, so game time keeps
  // pace with the threads that load, generate and save in real time: a script that waits ten
  // game seconds for the world still finds it there on a slow machine.
  static constexpr int kHeadlessSpeedLimit = 20;

  // A loop with no callbacks yet; it drives the process-wide scene state and game clock.
  explicit FrameLoop(FramePacing pacing = FramePacing::Headless);

  // Adds a callback to a phase, after those already there; returns an id for RemoveCallback.
  // An exception from a callback is logged with its name and the frame goes on.
  int AddCallback(FramePhase phase, std::string name, std::function<void()> callback);
  // Removes a callback; safe from within a callback.
  void RemoveCallback(int id);

  // Runs one frame.
  void RunFrame();
  // Runs frames until RequestQuit or, when maxFrames > 0, that many frames; returns the exit
  // code (0 unless RequestQuit gave another).
  int Run(int maxFrames = 0);
  // Ends Run after the current frame with this exit code.
  void RequestQuit(int code = 0);
  // Whether RequestQuit was called, and the code it gave.
  bool quitRequested() const { return quitting; }
  int exitCode() const { return code; }

  // The game time of a headless or unpaced frame (kHeadlessFrameTime unless set): tests play
  // at other frame rates with it.
  void SetFrameTime(float seconds) { headlessFrameTime = seconds; }

  // Headless or wall-clock, fixed at construction.
  FramePacing pacing() const { return framePacing; }
  // The target set last.

private:
  using Clock = std::chrono::steady_clock;

  struct Callback {
    int id;
    FramePhase phase;
    std::string name;
    std::function<void()> run;
    bool removed;
  };

  void RunPhase(FramePhase phase);
  float NextFrameTime();
  void SleepOutFrame();

  FramePacing framePacing;
  bool quitting = false;
  int code = 0;
  int nextId = 1;
  int phaseDepth = 0;
  std::deque<Callback> callbacks;
  bool started = false;
  Clock::time_point frameStart;
  float headlessFrameTime = kHeadlessFrameTime;
};

}  // namespace Engine
