/*
 * Draws the terrain to a PNG file for the console. Map checks its arguments and that a world is
 * loaded, settles the noise offset for that world's seed, and only then renders, because the
 * picture depends on it. Centre and Biomes supply the middle column and the biome list, each with
 * a fallback for when the game has not set them up yet.
 */
#include "game/world/MapCommand.h"

#include <cmath>
#include <fstream>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "game/core/SaveDataManager.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldMap.h"
#include "game/world/biome/NormalBiome.h"

namespace Qub {

namespace {

// Floors rather than casts, so a player at x = -0.5 stands in column -1, not 0.
Engine::Int2 Centre() {
  if (const Engine::GameObject* player = Engine::GameObject::FindWithTag("Player")) {
    const Engine::Vec3 p = player->transform()->position();
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z))};
  }
  const SaveDataManager* save = SaveDataManager::Instance();
  // With no save manager the map centres on column (0, 0); the height 80 is not used.
  const Engine::Int3 saved = save ? save->saveAllData.playerData.savePos : Engine::Int3(0, 80, 0);
  return {saved.x, saved.z};
}

// The fallback list is installed globally, so later calls find it and do not load it again.
std::shared_ptr<const Biome::BiomeList> Biomes() {
  auto list = Biome::GetBiomeList();
  if (!list->empty()) return list;
  // No generator has installed its list yet: the built-in biome assets.
  Biome::SetBiomeList(std::make_shared<const Biome::BiomeList>(BiomeAttributes::LoadDefaultList()));
  list = Biome::GetBiomeList();
  if (list->empty()) throw Engine::ConsoleError("no biome data could be loaded");
  return list;
}

Engine::Task<void> Map(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 2);
  const std::string& file = args.Get(0, "FILE");
  // The radius counts each way, so 256 gives a 512 x 512 picture and the limit of 4096 one of 8192
  // x 8192, about 67 million pixels.
  const int radius = args.Has(1) ? static_cast<int>(args.GetInt(1, "RADIUS", 1, 4096)) : 256;
  const SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr || !save->isInit) throw Engine::ConsoleError("no world is loaded");
  // Until the world object has taken this world's seed the offset may belong to another one;
  // once it has, the offset is left alone (the generator may be reading it).
  const std::int32_t seed = save->saveAllData.worldInfo.seed;
  if (const QubWorld* world = QubWorld::Instance(); world == nullptr || world->Seed != seed)
    NormalBiome::ResetOffset(seed);
  std::vector<Engine::Color32> pixels;
  try {
    pixels = WorldMap::Render(Centre(), radius, Biomes());
  } catch (const std::exception& error) {
    throw Engine::ConsoleError(std::string("the terrain cannot be drawn: ") + error.what());
  }
  Engine::Texture2D picture(2 * radius, 2 * radius);
  picture.SetPixels(std::move(pixels));
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened is reported here too, since the stream is then already in a
  // failed state.
  if (!out) throw Engine::ConsoleError("cannot write " + file);
  console.Print(Engine::ConsoleLine("map").Add("file", file).Add("width", 2 * radius).Add("height", 2 * radius));
  co_return;
}

}  // namespace

void MapCommand::Register(Engine::Console& console) {
  // The handler holds the console by address, so the console must outlive the command.
  const Engine::Console* c = &console;
  console.Register("map", "map FILE [RADIUS]", "writes a top-down picture of the terrain around the player",
                   [c](Engine::ConsoleArgs args) { return Map(*c, std::move(args)); });
}

}  // namespace Qub
