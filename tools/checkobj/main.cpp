// checkobj: turns an authored model of named cuboid parts into a structure file.
//   checkobj MODEL MAPPING [--out DIR]
// writes DIR/myDictionary.json (DIR defaults to the game's persistent-data folder).

#include <CLI/CLI.hpp>

#include <string>

#include "CheckObj.h"
#include "CuboidModel.h"
#include "app/CommandLine.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  CLI::App cli{"Turns a model of named cuboid parts into the structure file myDictionary.json"};
  std::string model, mapping, out;
  cli.add_option("model", model, "Model: nodes with \"parts\" ({name, centre, size}) and \"children\"")
      ->required()
      ->check(CLI::ExistingFile);
  cli.add_option("mapping", mapping, "Mapping: {\"objChangeBlock\": [{\"objName\", \"blockID\"}, ...]}")
      ->required()
      ->check(CLI::ExistingFile);
  cli.add_option("--out", out, "Output folder (default: $QUB_DATA_DIR, $XDG_DATA_HOME/qub or ~/.local/share/qub)");
  // Returns from main on a wrong argument or on --help, so below this line both input files were
  // found to exist.
  CLI11_PARSE(cli, argc, argv);

  // Comes before the readers, which report their failures through the log.
  Engine::Log::Initialize({}, false);
  const std::filesystem::path folder = Qub::CommandLine::ResolveDataDir(out, Qub::CommandLine::ProcessEnvironment);
  // Checked before any input is read, so a run with nowhere to write ends early.
  if (folder.empty()) {
    Engine::Log::Error("checkobj: no output folder: give --out, or set QUB_DATA_DIR or HOME");
    return 1;
  }
  Qub::CheckObj check;
  auto rules = Qub::CheckObj::ReadObjChangeBlock(mapping);
  auto parts = Qub::CuboidModel::Read(model);
  // Both files have been read by now, so a single run reports the faults of both.
  if (!rules || !parts) return 1;
  // The rules must be in place before Start: with none, every part would be skipped and the
  // structure would be empty.
  check.objChangeBlock = std::move(*rules);
  check.Start(*parts);
  return check.WriteData(folder) ? 0 : 1;
}
