#include "app/CommandLine.h"

#include "engine/log/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
  auto parsed = Qub::CommandLine::Parse(argc, argv, Qub::CommandLine::ProcessEnvironment);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (!parsed.options) return parsed.exitCode;
  Engine::Log::Initialize(parsed.options->dataDir / "qub.log", false);
  Engine::Log::Info("qub " QUB_VERSION);
  Engine::Log::Shutdown();
  return 0;
}
