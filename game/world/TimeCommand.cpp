/*
 * Runs the console command that moves the day-night cycle and reports its state. Drive stores the
 * environment in a file-wide handle, and the command reads that handle on each run, so it can be
 * registered before a world exists and stay registered after one is gone. The report is built
 * after any jump and therefore shows the new phase.
 */
#include "game/world/TimeCommand.h"

#include <array>
#include <utility>

#include "engine/console/ConsoleError.h"
#include "engine/core/Handle.h"
#include "game/world/EnvironmentSystem.h"

namespace Qub {

namespace {

// A handle and not a plain pointer: it reads as null once the environment is destroyed, which the
// command turns into an error.
Engine::Handle<EnvironmentSystem> driven;

constexpr std::array<EnvironmentSystem::Phase, 4> kPhases = {
    EnvironmentSystem::Phase::Day, EnvironmentSystem::Phase::Dusk,
    EnvironmentSystem::Phase::Night, EnvironmentSystem::Phase::Dawn};

Engine::Task<void> Time(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 1);
  EnvironmentSystem* found = driven.Get();
  if (found == nullptr) throw Engine::ConsoleError("no world is loaded");
  EnvironmentSystem& environment = *found;
  if (args.Has(0)) {
    const std::string& name = args.Get(0, "PHASE");
    bool known = false;
    for (const EnvironmentSystem::Phase phase : kPhases) {
      // The accepted words come from PhaseName, which also supplies the printed phase, so input
      // and output use the same names.
      if (EnvironmentSystem::PhaseName(phase) != name) continue;
      environment.JumpTo(phase);
      known = true;
    }
    if (!known) args.Fail("unknown phase \"" + name + "\"");
  }
  console.Print(Engine::ConsoleLine("time")
                    .Add("phase", EnvironmentSystem::PhaseName(environment.CurrentPhase()))
                    .Add("light", static_cast<int>(EnvironmentSystem::GlobalLightLevel.load())));
  co_return;
}

}  // namespace

void TimeCommand::Register(Engine::Console& console) {
  // The registered callback keeps this pointer, so the console must outlive its own registrations.
  const Engine::Console* c = &console;
  console.Register("time", "time [day|night|dusk|dawn]",
                   "jumps the day and night cycle to the start of a phase and prints it",
                   [c](Engine::ConsoleArgs args) { return Time(*c, std::move(args)); });
}

void TimeCommand::Drive(EnvironmentSystem& environment) { driven = &environment; }

}  // namespace Qub
