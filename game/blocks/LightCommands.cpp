/*
 * Registers a console command that rebuilds the shared light colour table, draws it into a
 * temporary texture and replaces a file with the encoded PNG. The rebuild reads the static
 * settings of LightTextureCreator, so values last copied there by a visualizer show up in the
 * image. A failed write ends the command with a ConsoleError before anything is printed.
 */
#include "game/blocks/LightCommands.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/console/ConsoleError.h"
#include "engine/files/DurableFile.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/LightTextureCreator.h"
#include "game/blocks/LightTextureVisualizer.h"

namespace Qub {

namespace {

Engine::Task<void> Lightmap(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  const std::filesystem::path file = std::filesystem::absolute(args.Get(0, "FILE"));
  LightTextureCreator::CreateLightTexture();
  Engine::Texture2D texture(LightTextureVisualizer::Size, LightTextureVisualizer::Size);
  LightTextureVisualizer::WriteLightColors(texture);
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  std::error_code ignored;
  // An error here is dropped; the result of Replace decides whether the write failed.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::string error;
  if (!Engine::DurableFile::Replace(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                    &error))
    throw Engine::ConsoleError("cannot write " + file.string() + ": " + error);
  console.Print(Engine::ConsoleLine("lightmap")
                    .Add("file", file.string())
                    .Add("width", texture.GetWidth())
                    .Add("height", texture.GetHeight()));
  co_return;
}

}  // namespace

void LightCommands::Register(Engine::Console& console) {
  // The handler keeps this pointer, so the console must stay at this address while the command can
  // run.
  const Engine::Console* c = &console;
  console.Register("lightmap", "lightmap FILE",
                   "writes the light colour table as a 16 x 16 PNG",
                   [c](Engine::ConsoleArgs args) { return Lightmap(*c, std::move(args)); });
}

}  // namespace Qub
