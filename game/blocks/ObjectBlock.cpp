/*
 * Stands in for geometry with a description: a placed block yields the address of its model, a
 * single item its icon, and no vertices are made here. The block id picks the model from a fixed
 * table. Placement tests the cell below first and then hands over to the cube's own rule.
 */
#include "game/blocks/ObjectBlock.h"

#include <fmt/format.h>

#include "game/blocks/BlockMeshData.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/Utilities.h"

namespace Qub {

void ObjectBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>&, Engine::Int3,
                               Engine::Vec3, bool isSingleItem) {
  if (isSingleItem) {
    data = BlockMeshData::FromItemIcon(item);
    return;
  }
  const auto found = map.find(ID);
  if (found == map.end()) {
    // data keeps what the caller passed in, so an id without an entry adds nothing to it.
    Lumo::Utilities::Error(fmt::format("{} => object path not add", ID));
    return;
  }
  // Id 130 finds "BoxBlock", which gives an address ending in Entity/Block/BoxBlock.json.
  data = BlockMeshData(fmt::format(fmt::runtime(ModelAddress), found->second));
}

bool ObjectBlock::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) {
  const ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return false;
  const Block* below = chunks->GetBlock(worldPosition + Engine::Int3(0, -1, 0));
  // Air below passes both tests; the cube's placement still decides after them.
  if (below->isPlant || below->ID == Water) return false;
  return CubeBlock::OnPlaced(worldPosition, direction, normal);
}

// The upper door half and the second bed half use the empty model: the main halves draw them.
const std::unordered_map<uint32_t, std::string> ObjectBlock::map = {
    {130, "BoxBlock"},        {131, "BedBlock"},        {132, "SmelterBlock"},
    {35, "TorchBlock"},       {133, "DoorBlock"},       {134, "Empty"},
    {135, "Empty"},           {36, "CashRegister"},     {38, "Candy_A"},
    {39, "Candy_B"},          {40, "Candy_C"},          {41, "Candy_D"},
    {42, "Candy_E"},          {43, "ChristmasTree_A"},  {44, "ChristmasTree_B"},
    {45, "ChristmasTree_C"},  {47, "CandyCane_Green"},  {48, "CandyCane_Red"},
    {49, "GingerbreadMan"},   {50, "GiftBox_Green"},    {51, "GiftBox_Red"}};

}  // namespace Qub
