#pragma once
// Hosts the game in the `qub` program: it wires the engine modules into the frame loop's phases
// (events and input with the UI's pointers, tasks, tweens, audio, render with the UI over the
// world), opens the window (or, with --offscreen, an offscreen GL context) unless headless,
// registers the game's scenes, runs the console commands of --script and --exec, loads the
// first scene (boot, or the menu with --skip-boot) and tears everything down in order when the
// loop ends (quit, window closed, frame limit). Main thread.

#include "app/CommandLine.h"
#include "app/ConsoleOverlay.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/files/StoredSettings.h"

#include <memory>
#include <string_view>

namespace Engine {
class EventPump;
class SpriteBatch;
class Window;
}  // namespace Engine

namespace Qub {

class GameHost {
public:
  // Keeps the options; creates nothing yet.
  explicit GameHost(LaunchOptions options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Starts everything, runs frames until the end, tears down and returns the exit code: the
  // quit code, 2 when a script failed, 1 when start-up failed (logged). Once.
  int Run();

  // The scene the game starts in for these options.
  static int FirstScene(const LaunchOptions& options);

  // Where console lines go: stdout, one line each, flushed.
  static void PrintToStdout(std::string_view line);

private:
  bool Start();
  void PlugPhases();
  // Puts the settings the engine owns (field of view, sound, frame rate, full screen) into
  // effect; the rest only when they changed.
  void ApplySettings();
  void Render();
  void TakeScreenshot();
  // The size the UI is laid out for: the drawn picture, or the reference screen when headless.
  Engine::Vec2 UIScreenSize() const;
  void Shutdown();

  LaunchOptions options;
  Engine::FrameLoop loop;
  Engine::Console& console;
  Engine::ConsoleRunner runner;
  // The stored settings of the data folder, read at start and written at shutdown.
  std::unique_ptr<Engine::StoredSettings> settings;
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::EventPump> pump;
  // Draws the UI over the world; made with the GL context.
  std::unique_ptr<Engine::SpriteBatch> uiBatch;
  // The in-game console over every scene; its lines run through runner.
  Engine::Handle<ConsoleOverlay> overlay;
  long long renderedFrames = 0;
  int appliedSettings = -1;
  bool screenshotTaken = false;
  bool screenshotFailed = false;
  bool shutDown = false;
};

}  // namespace Qub
