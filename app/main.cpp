/*
 * Parses the command line, prints its text, then returns the parser's exit code or runs the game
 * host.
 */
#include "app/GameHost.h"
#include "app/CommandLine.h"

#include "engine/core/Allocator.h"
#include "engine/log/Log.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  Engine::Allocator::Configure();
  auto parsed = Qub::CommandLine::Parse(argc, argv, Qub::CommandLine::ProcessEnvironment);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (!parsed.options) return parsed.exitCode;
  try {
    Qub::GameHost host(std::move(*parsed.options));
    return host.Run();
  } catch (const std::exception& e) {
    // Unwinding has already destroyed host, so whatever its destructor logs comes before
    // Log::Shutdown.
    Engine::Log::Error(std::string("fatal error: ") + e.what());
    Engine::Log::Shutdown();
    return 1;
  }
}
