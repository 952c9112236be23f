/*
 * Tells the model loader how to attach each component that a block model may name. Register fills
 * the loader's table once, pairing most names with a function that adds a default component. The
 * tree has its own function because it also reads values from the model.
 */
#include "game/blocks/BlockModelComponents.h"

#include "engine/anim/CuboidModel.h"
#include "engine/anim/ModelComponents.h"
#include "engine/core/GameObject.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/BoxEntity.h"
#include "game/blocks/ChristmasTreeEntity.h"
#include "game/blocks/DoorEntity.h"
#include "game/blocks/EmptyEntity.h"
#include "game/blocks/TorchEntity.h"
#include "kit/Common/Utilities.h"

namespace Qub {
namespace {

// The model argument is unused, so T starts with its own default field values.
template <class T>
void Plain(const char* name) {
  Engine::ModelComponents::Register(name, [](Engine::GameObject& object, const Engine::CuboidModel&) {
    object.AddComponent<T>();
  });
}

// The tree's scene values; a malformed value is logged and left at its default.
void AttachTree(Engine::GameObject& object, const Engine::CuboidModel& model) {
  auto* tree = object.AddComponent<ChristmasTreeEntity>();
  const nlohmann::json& values = model.componentValues;
  // Values are read in order and the first bad one ends the reading: a malformed height also skips
  // range and specialPos. For specialPos [[0,1,0],[2,3]] the first position is kept and the second
  // throws at its missing third number.
  try {
    // An absent key is no error and gives 0.
    tree->height = values.value("height", 0);
    tree->range = values.value("range", 0);
    for (const auto& p : values.value("specialPos", nlohmann::json::array()))
      tree->specialPos.emplace_back(p.at(0).get<int>(), p.at(1).get<int>(), p.at(2).get<int>());
  } catch (const nlohmann::json::exception& error) {
    Lumo::Utilities::Error("Model \"" + model.name + "\": component.values: " + error.what());
  }
}

}  // namespace

void BlockModelComponents::Register() {
  // The initialiser of a function-local static runs on the first call alone, so calling Register
  // again does nothing.
  static const bool registered = [] {
    Plain<BlockEntity>("BlockEntity");
    Plain<BoxEntity>("BoxEntity");
    Plain<DoorEntity>("DoorEntity");
    Plain<TorchEntity>("TorchEntity");
    Plain<EmptyEntity>("EmptyEntity");
    Engine::ModelComponents::Register("ChristmasTreeEntity", AttachTree);
    // Block_Smelter gives its object the entity with the cell's stored slots.
    Engine::ModelComponents::Register("SmelterEntity", nullptr);
    return true;
  }();
  (void)registered;
}

}  // namespace Qub
