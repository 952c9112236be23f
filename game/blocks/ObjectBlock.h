#pragma once
// Base of the blocks drawn by a model object placed in the world (torch, box, bed, door,
// smelter, Christmas decorations); never made directly.

#include <optional>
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
  // Refused over a plant or water; otherwise placed like a cube, facing the player. Object
  // blocks may stand over air. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;

  // The cell and id of the other half of a two-cell block at cell; none for a one-cell block.
  struct Half {
    Engine::Int3 cell;
    uint32_t id;
  };
  virtual std::optional<Half> OtherHalf(Engine::Int3 /*cell*/) const { return std::nullopt; }

  // The box the object of the block collides with, in the object's space, when its model is
  // missing (the model brings its own colliders otherwise); none for a half that its partner's
  // box covers.
  struct ModelBox {
    Engine::Vec3 center{0, 0, 0};
    Engine::Vec3 size{1, 1, 1};
    // A trigger is hit by the hand's ray but lets bodies through.
    bool isTrigger = false;
  };
  virtual std::optional<ModelBox> GetModelBox() const { return ModelBox{}; }

  // The chunk has made this block's object at worldPos: blocks with a state of their own give
  // it their entity here.
  virtual void OnObjectCreated(Engine::GameObject& /*object*/, Engine::Int3 /*worldPos*/) const {}

  // Not used by the game.
  uint32_t partnerBlockID = 0;

protected:
  explicit ObjectBlock(uint32_t id) : CubeBlock(id) {}
};

}  // namespace Qub
