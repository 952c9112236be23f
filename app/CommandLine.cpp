/*
 * Turns the program's arguments into launch options, or into text and an exit code when the run
 * should stop. Parse declares the options, lets CLI11 read argv, then settles what CLI11 does not:
 * the window size, implied modes, the world name, the data folder and the console text. Each
 * failure returns early with no options set, so a caller gets either a complete LaunchOptions or
 * none. Parse reads environment variables through the function passed in, which lets
 * ProcessEnvironment be replaced.
 */
#include "app/CommandLine.h"

#include "engine/console/ConsoleLine.h"
#include "engine/files/WorldFolder.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Qub {
namespace {

// World names become file names in the Worlds folder.
std::string CheckWorldName(const std::string& name) {
  if (name.empty()) return "the world name is empty";
  if (name == "." || name == "..") return "the world name cannot be \".\" or \"..\"";
  // The length 3 keeps the NUL in the searched set, which a plain C string would end at; a name
  // holding one would be cut short as a file path.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return "the world name cannot contain '/' or '\\'";
  if (name.size() > Engine::WorldFolder::MaxNameBytes)
    return fmt::format("the world name is longer than {} bytes", Engine::WorldFolder::MaxNameBytes);
  if (!Engine::WorldFolder::IsWorldName(name))
    return "the world name cannot hold \".tmp\" nor end in \".damaged\", \".lock\", \"-wal\", \"-shm\" or \"-journal\"";
  return {};
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  // With an error code, a missing path makes is_directory return false instead of throwing, and
  // the failed open below then reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;  // a folder opens, but reads as nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// A whole number within [min, max], with a message a player can act on. A leading '+' is
// allowed, as in console arguments.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
  const std::string range = fmt::format("a whole number from {} to {}", min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const char* begin = text.data();
        const char* end = begin + text.size();
        // from_chars accepts no '+', so it is skipped here: "+5" is read as 5. A lone "+" and
        // "+-5" keep theirs and are refused as not a number.
        if (end - begin > 1 && begin[0] == '+' && begin[1] != '-') ++begin;
        std::int64_t value = 0;
        auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc::invalid_argument) return fmt::format("\"{}\" is not a number (expected {})", text, range);
        // Trailing text, overflow and a value outside the limits share one message: "12x" stops at
        // the x, and 17 fails for a maximum of 16.
        if (ec != std::errc() || stop != end || value < min || value > max)
          return fmt::format("expected {}, got \"{}\"", range, text);
        return {};
      },
      fmt::format("{}..{}", min, max));
}

CommandLineResult UsageError(const std::string& message, const std::string& help) {
  CommandLineResult result;
  result.exitCode = 2;
  result.err = fmt::format("qub: {}\n\n{}", message, help);
  return result;
}

constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// "2400x1080" into its two sides, each within the limits.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion catches trailing text: "2400x1080" fills three, "2400x1080p" fills four
  // and "2400" one, so of these just the first passes.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
  if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // The outputs are written after both checks, so a refused size leaves the caller's values as
  // they were.
  width = w;
  height = h;
  return true;
}

// Reports on stdout as a console error line, unlike UsageError, which writes to stderr and adds
// the help.
CommandLineResult ScriptError(const std::string& source, const std::string& reason) {
  CommandLineResult result;
  result.exitCode = 2;
  result.out = Engine::ConsoleLine("error").Add("command", source).AddText("reason", reason).Text() + "\n";
  return result;
}

}  // namespace

std::optional<std::string> CommandLine::ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path CommandLine::ResolveDataDir(const std::string& option, const Environment& env) {
  namespace fs = std::filesystem;
  if (!option.empty()) return fs::absolute(option);
  // A variable that is set but empty counts as unset, and the search goes on. A relative folder is
  // taken from the current directory.
  if (auto dir = env("QUB_DATA_DIR"); dir && !dir->empty()) return fs::absolute(*dir);
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "qub";
  if (auto home = env("HOME"); home && !home->empty()) return fs::path(*home) / ".local/share/qub";
  return {};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, const Environment& env) {
  LaunchOptions options;
  std::string dataDir;
  std::string script;
  // 64 bits hold both ends of the accepted range, from -2147483648 to 4294967295, which no 32-bit
  // type does.
  std::int64_t seed = 0;
  std::string windowSize;

  CLI::App app("Qub, a first-person voxel sandbox.", "qub");
  app.set_version_flag("--version", "qub " QUB_VERSION);
  app.add_flag("--headless", options.headless, "No window: fixed 1/60 s frames, run up to twenty times real time");
  app.add_flag("--offscreen", options.offscreen, "Headless, with every frame drawn offscreen (Mesa, no display)");
  std::string screenshot;
  app.add_option("--screenshot", screenshot, "Write a PNG of the last frame (implies --offscreen)")->type_name("FILE");
  app.add_option("--frames", options.frames, "Quit after N frames")->type_name("N")->check(WholeNumber(1, INT_MAX));
  app.add_option("--data-dir", dataDir,
                 "Persistent-data folder (default: $QUB_DATA_DIR, $XDG_DATA_HOME/qub or ~/.local/share/qub)")
      ->type_name("DIR");
  app.add_option("--exec", options.exec, "Console commands to run, separated by ';'")->type_name("\"CMD; CMD\"");
  app.add_option("--script", script, "File of console commands to run (before --exec)")->type_name("FILE");
  app.add_option("--world", options.world, "Enter this world, creating it if needed")->type_name("NAME");
  // Any 32-bit pattern: negative seeds are read as two's complement.
  auto* seedOption = app.add_option("--seed", seed, "Seed of a world created by --world (32-bit)")
                         ->type_name("N")
                         ->check(WholeNumber(INT32_MIN, UINT32_MAX));
  auto* distanceOption = app.add_option("--render-distance", options.renderDistance,
                                        "Streaming radius in chunks (default: the setting, first 5)")
      ->type_name("N")
      ->check(WholeNumber(0, 16));
  app.add_flag("--skip-boot", options.skipBoot, "Skip the boot scene (with --world: straight into the world)");
  app.add_flag("--debug", options.debug, "Show the debug panel's toggle (ad timers, test ads, frame counter)");
  app.add_flag("--touch", options.touch, "Show the on-screen touch controls; the mouse acts as a finger");
  app.add_option("--window-size", windowSize, "Size of the window or the offscreen picture in pixels (default 1280x720)")
      ->type_name("WxH");
  app.add_flag("--serial", options.serial, "Run worker-pool jobs, chunk planning and generation on the main thread (debugging)");

  // CLI11 signals help and version by exceptions derived from ParseError, so they are caught
  // first; otherwise both would end as usage errors with exit code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    CommandLineResult result;
    result.out = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    CommandLineResult result;
    result.out = "qub " QUB_VERSION "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what(), app.help());
  }

  if (!windowSize.empty() && !ParseWindowSize(windowSize, options.windowWidth, options.windowHeight))
    return UsageError(fmt::format("--window-size: \"{}\" is not WIDTHxHEIGHT of {} to {} pixels", windowSize,
                                  kMinWindowSide, kMaxWindowSide),
                      app.help());
  options.renderDistanceGiven = distanceOption->count() > 0;
  // The cast wraps modulo 2^32, so -1 and 4294967295 give the same seed. Without the option the
  // seed stays absent, which differs from a seed of 0.
  if (seedOption->count() > 0) options.seed = static_cast<std::uint32_t>(seed);
  // The order matters: a screenshot turns on offscreen, and offscreen then turns on headless, so
  // --screenshot alone sets both.
  if (!screenshot.empty()) {
    options.screenshot = std::filesystem::absolute(screenshot);
    options.offscreen = true;
  }
  if (options.offscreen) options.headless = true;
  // Counting the option rather than testing the string lets an empty name given explicitly reach
  // the check and be refused.
  if (app.count("--world") > 0) {
    if (std::string problem = CheckWorldName(options.world); !problem.empty())
      return UsageError(fmt::format("--world: {}", problem), app.help());
  }
  options.dataDir = ResolveDataDir(dataDir, env);
  if (options.dataDir.empty())
    return UsageError("no data folder: pass --data-dir or set QUB_DATA_DIR or HOME", app.help());

  if (!script.empty()) {
    options.script = script;
    std::string text;
    if (!ReadFile(script, text))
      return UsageError(fmt::format("--script: cannot read {}", script), app.help());
    auto parsed = Engine::ConsoleParser::Parse(text);
    if (!parsed.Ok())
      return ScriptError("script", fmt::format("{} at {}:{}", parsed.error, script, parsed.errorLine));
    options.commands = std::move(parsed.commands);
  }
  // Parsed after the script and appended to its commands: a script of A with --exec "B; C" gives
  // A, B, C. An error here drops the whole result, the script's commands included.
  if (!options.exec.empty()) {
    auto parsed = Engine::ConsoleParser::Parse(options.exec);
    if (!parsed.Ok()) return ScriptError("exec", fmt::format("{} in --exec", parsed.error));
    for (auto& command : parsed.commands) options.commands.push_back(std::move(command));
  }

  CommandLineResult result;
  result.options = std::move(options);
  return result;
}

}  // namespace Qub
