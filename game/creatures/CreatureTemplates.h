#pragma once
// The creatures as the game scene has them: one template per kind, built as
//   "<Type>" (layer AI): Rigidbody, BoxCollider (centred on the object), PropertyComponent
//       (no armour), one behaviour component
//     "Model": the figure (first child): a ModelInstance of the kind's cuboid model
//             (Models/Creatures/<Type>.json in the bundle, facing +z; the bird's faces -x and is
//             turned by its behaviour) and an Animator with the states "Idle", "Move", "Attack"
// and the list of kinds with their times of day: animals and the bird by day, the zombie, the
// skeleton and the creeper by night. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "game/creatures/CreatureConfig.h"

namespace Qub {

class CreatureTemplates {
public:
  // Creature ids of the kinds (rows of the creature table).
  static constexpr std::uint32_t Pig = 1, Cow = 2, Sheep = 3, Chicken = 4, Bird = 10, Zombie = 20, Skeleton = 21,
                                 Creeper = 22;
  // The body's mass, as the player's: the shared motion forces then walk it a few blocks a second.
  static constexpr float kMass = 2.8f;
  // The models' addresses; {0} is the kind's Type.
  static constexpr std::string_view ModelPath = "Assets/Res/MainBundle/Models/Creatures/{0}.json";
  // How near the skeleton comes before it shoots.
  static constexpr float kShootingReach = 10;

  // One entry per kind, in the order they are kept.
  static std::vector<CreatureConfig> Configs();
  // The template of one kind; empty for an unknown id.
  static Engine::Template Of(std::uint32_t id);
  // The skeleton's arrow.
  static Engine::Template Projectile();
};

}  // namespace Qub
