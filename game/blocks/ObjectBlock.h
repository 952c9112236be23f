#pragma once
// Base of the blocks drawn by a model object placed in the world (torch, box, bed, door,
// smelter, Christmas decorations); never made directly.

#include <string>
#include <string_view>
#include <unordered_map>

#include "game/blocks/CubeBlock.h"

namespace Engine {
class GameObject;
}

namespace Qub {

class ObjectBlock : public CubeBlock {
public:
  // Model name by block id, in the main bundle's block-model folder "Entity/Block/".
  static const std::unordered_map<uint32_t, std::string> map;

  // Where the models lie: the main bundle's block-model folder; {0} is the model name.
  static constexpr std::string_view ModelAddress = "Assets/Res/MainBundle/Models/Entity/Block/{0}.json";

  // Replaces data with the description of this id's model object (no geometry); an id without
  // a model is logged as "{id} => object path not add". A single item is described by its
  // icon instead (main thread: it loads the icon). The building thread otherwise.
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  // Never drawn by a chunk sub-mesh, so neighbouring faces always show.
  bool IsTransparent() const override { return true; }

  // The chunk has made this block's object at worldPos: blocks with a state of their own give
  // it their entity here.
  virtual void OnObjectCreated(Engine::GameObject& /*object*/, Engine::Int3 /*worldPos*/) const {}

  // Not used by the game.
  uint32_t partnerBlockID = 0;

protected:
  explicit ObjectBlock(uint32_t id) : CubeBlock(id) {}
};

}  // namespace Qub
