#pragma once
// The `qub` command line: options, the data folder choice and the console commands to run.
// Parsing reads the script file and parses the console text, so a bad option, value or script
// ends the process (exit 2) before anything of the game is created. Main thread.

#include "engine/console/ConsoleParser.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qub {

struct LaunchOptions {
  bool headless = false;
  bool offscreen = false;               // headless, but every frame drawn through Mesa offscreen
  std::filesystem::path screenshot;     // PNG of the last frame; empty: none
  int frames = 0;  // quit after this many frames; 0 = no limit
  std::filesystem::path dataDir;
  std::filesystem::path script;
  std::string exec;
  std::string world;                 // empty: none chosen
  std::optional<std::uint32_t> seed;  // seed of a world created with --world
  int renderDistance = 5;  // streaming radius in chunks
  bool renderDistanceGiven = false;  // else the stored setting holds
  bool skipBoot = false;
  bool debug = false;  // the debug panel's toggle, as in a debug build
  bool serial = false;
  bool touch = false;  // the on-screen controls, with the mouse as a finger
  int windowWidth = 1280, windowHeight = 720;  // the window, or the offscreen picture
  // Commands of --script, then of --exec, in the order they run.
  std::vector<Engine::ConsoleCommandLine> commands;
};

struct CommandLineResult {
  std::optional<LaunchOptions> options;  // absent: exit now with exitCode
  int exitCode = 0;
  std::string out;  // text for stdout (help, version, a console error line)
  std::string err;  // text for stderr (usage errors)
};

class CommandLine {
public:
  // Reads an environment variable; absent when unset. Tests pass their own.
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  // Parses argv (argv[0] is the program). Exit codes: 0 after --help/--version, 2 for a usage
  // or script error.
  static CommandLineResult Parse(int argc, const char* const* argv, const Environment& env);

  // The process environment (getenv).
  static std::optional<std::string> ProcessEnvironment(const char* name);

  // The persistent-data folder: --data-dir, else QUB_DATA_DIR, else $XDG_DATA_HOME/qub, else
  // ~/.local/share/qub; empty when none can be found.
  static std::filesystem::path ResolveDataDir(const std::string& option, const Environment& env);
};

}  // namespace Qub
