/*
 * Undoes what a replaced block kept outside its own cell, in the order facing entry, model object,
 * stored stacks, other half. Plain cubes stop after the facing entry; the later steps need an
 * ObjectBlock and a live chunk system.
 */
#include "game/blocks/BlockRemoval.h"

#include "game/blocks/Block.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/ObjectBlock.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {

void BlockRemoval::CleanUp(Engine::Int3 cell, const Block& old) {
  // Water and plants never store a facing; a block placed into water has just stored its own.
  if (dynamic_cast<const CubeBlock*>(&old) != nullptr && old.ID != Block::Water) Block::DelForward(cell);
  const auto* object = dynamic_cast<const ObjectBlock*>(&old);
  ChunkSystem* chunks = QubWorld::Entity;
  if (object == nullptr || chunks == nullptr) return;
  if (ChunkEntity* chunk = chunks->GetNearestChunk(cell)) chunk->RemoveObject(cell);
  DropStoredContents(cell);
  // The id check ends the chain: clearing the other half runs this clean-up for it too, but it
  // then finds another block in this cell and stops. A bed replaced at x=5 clears BedUp at x=4,
  // whose look back at x=5 finds no Bed.
  if (const auto half = object->OtherHalf(cell); half && chunks->GetBlock(half->cell)->ID == half->id) {
    chunks->ModifyAndUpdateBlock(half->cell, Block::Air);
  }
}

void BlockRemoval::DropStoredContents(Engine::Int3 cell) {
  SaveDataManager* saves = SaveDataManager::Instance();
  const ChunkSystem* chunks = QubWorld::Entity;
  if (saves == nullptr || chunks == nullptr) return;
  const Engine::Int3 chunk = chunks->GetNearestChunkPos(cell);
  const auto stored = saves->ChunkRecords()->ReadItems(chunk, cell);
  if (!stored) return;
  if (EffectSystem* effects = EffectSystem::Instance()) {
    for (const auto& stack : *stored) {
      if (stack && stack->id != Block::Air && stack->count > 0) effects->DropBlockEntity(stack, Engine::Vec3(cell));
    }
  }
  // Deleting the record keeps a later block in this cell from inheriting the stacks.
  saves->DeleteBlock(chunk, cell);
}

}  // namespace Qub
