// Creatures in a real game scene, on small test grounds built high above the generated terrain,
// with the kinds' own spawning off unless a test is about it: spawning and its numbers, wandering,
// chasing and attacking, the creeper's fuse and blast, the projectile, the flyer, being hit and
// dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GroundSceneTest.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/EffectSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/creatures/AIBaseComponent.h"
#include "game/creatures/CreatureSystem.h"
#include "game/creatures/CreatureTemplates.h"
#include "game/creatures/CreeperEntity.h"
#include "game/creatures/FlyAnimalEntity.h"
#include "game/creatures/MeleeEntity.h"
#include "game/creatures/ThrowEntity.h"
#include "game/tables/Table_Creature.h"
#include "game/world/EnvironmentSystem.h"
#include "game/player/InputComponent.h"
#include "game/player/PropertyComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

// Fixture for tests that drive single creatures. It starts the game scene, then switches spawning
// off and empties every kind, so that the creatures present are the ones a test spawns itself.
// Positions in the tests are relative to origin, whose layer y = 0 usually serves as the floor.
class CreatureBehaviourTest : public Testing::GroundSceneTest {
protected:
  void SetUp() override {
    GroundSceneTest::SetUp();
    StartGameScene();
    // A fatal assertion inside StartGameScene only leaves that function, so the failure has to be
    // caught here before the scene's systems are used.
    if (HasFatalFailure()) return;
    creatures = QubWorld::Creature;
    ASSERT_NE(creatures, nullptr);
    creatures->spawning = false;
    // Spawning is already off at this point; otherwise a later pass could refill the kinds that
    // are emptied here.
    for (CreatureConfig& config : creatures->configs) config.Clear();
    property = player->GetComponent<PropertyComponent>();
    RunFrames(1);
  }

  // Stands the player on the floor at (x, z) relative to origin, at rest.
  void Stand(float x, float z) {
    // PlaceOnCell takes a whole cell, so x and z are rounded for it. The exact x and z are written
    // afterwards while y stays as the two frames left it, and 20 more frames let the player come
    // to rest. A call therefore costs 22 frames, which tests with tight timing must count in.
    player->PlaceOnCell(origin + Int3(static_cast<int>(std::round(x)), 1, static_cast<int>(std::round(z))));
    RunFrames(2);
    Vec3 at = player->transform()->position();
    at.x = static_cast<float>(origin.x) + x;
    at.z = static_cast<float>(origin.z) + z;
    player->transform()->SetPosition(at);
    RunFrames(20);
  }
  // A creature of kind id at (x, y, z) relative to origin.
  template <class T = AIBaseComponent>
  T* Spawn(std::uint32_t id, Vec3 at) {
    // The check is not fatal because a function that returns a value cannot use ASSERT. The result
    // is null when the creature is not a T, so callers asking for a derived type check it
    // themselves.
    AIBaseComponent* made = creatures->Spawn(id, Vec3(origin) + at);
    EXPECT_NE(made, nullptr) << id;
    return dynamic_cast<T*>(made);
  }
  // Tests run at 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product that
  // lands just below a whole number does not lose one: 2.5 s gives 150 frames.
  int Frames(float seconds) const { return static_cast<int>(seconds * 60 + 0.5f); }
  void Run(float seconds) { RunFrames(Frames(seconds)); }
  // The pickups of item id lying about.
  static int DropsOf(std::uint32_t id) {
    int count = 0;
    for (const BlockPickComponent* drop : EffectSystem::Instance()->Drops()) count += drop->id == id ? 1 : 0;
    return count;
  }
  // Distance on the ground plane; height is left out.
  static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  CreatureSystem* creatures = nullptr;
  PropertyComponent* property = nullptr;
};

// Starts from the plain game fixture because the one above has already finished start-up and
// emptied the kinds by the time a test body runs.
class CreatureStartTest : public Testing::GameTest {};

TEST_F(CreatureStartTest, NoCreatureBeforeStartUpAndDayKindsOnlyByDay) {
  GameScenes::Register(std::nullopt);
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  int frames = 0;
  // The condition doubles as a probe: it is evaluated as the frames go by and checks that no
  // creature exists while start-up is still running. The count of such frames is tested
  // afterwards, so the check cannot pass merely because it was never reached. The limit is 3600
  // frames, one minute of game time.
  RunUntil([&] {
    if (!Initialization::InitCompleted() && QubWorld::Creature) {
      ++frames;
      EXPECT_TRUE(QubWorld::Creature->Creatures().empty());
    }
    return Initialization::InitCompleted();
  }, 60 * 60);
  EXPECT_GT(frames, 30) << "the world ran frames before start-up completed";
  RunFrames(2);
  CreatureSystem& system = *QubWorld::Creature;
  int day = 0;
  for (const CreatureConfig& config : system.configs) {
    const auto row = Lumo::TableCollection::Get<Table_Creature>()->OnGetCreatureConfig(config.creatureID);
    const int live = static_cast<int>(config.Live().size());
    EXPECT_LE(live, row->Spawn[1]) << config.creatureID;
    EXPECT_EQ(config.lastExistCount, live) << "a pass's target is what it could place";
    if (config.condition == static_cast<int>(Weather::Neight)) EXPECT_EQ(live, 0) << config.creatureID;
    else day += live;
    for (const AIBaseComponent* creature : config.Live()) {
      const float d = glm::distance(creature->transform()->position(), Vec3(QubWorld::GetPlayerPosition()));
      // The distance is measured in three dimensions from the player's cell. The inner bound is
      // loosened by 1 because a creature may have walked a little since it was placed.
      EXPECT_GT(d, static_cast<float>(system.radius.x) - 1) << config.creatureID;
      EXPECT_LT(d, static_cast<float>(system.radius.y)) << config.creatureID;
      if (config.isFlying) {
        EXPECT_NEAR(creature->transform()->position().y, 68, 1.5f);
      }
    }
  }
  EXPECT_GT(day, 0) << "animals round the player by day";
}

TEST_F(CreatureBehaviourTest, NightKindsVanishAtDawnAllAtOnceAndComeBackAtNight) {
  creatures->spawning = true;
  // No frame runs between switching spawning on and this jump, so the first pass already finds
  // night.
  QubWorld::Environment->JumpTo(EnvironmentSystem::Phase::Night);
  RunFrames(3);
  auto count = [&](int condition) {
    int n = 0;
    for (const CreatureConfig& config : creatures->configs)
      if (config.condition == condition) n += static_cast<int>(config.Live().size());
    return n;
  };
  const int night = static_cast<int>(Weather::Neight), day = static_cast<int>(Weather::Day);
  // Fatal, since the later check that dawn clears the night kinds would mean nothing with none
  // alive.
  ASSERT_GT(count(night), 0);
  EXPECT_EQ(count(day), 0);
  QubWorld::Environment->JumpTo(EnvironmentSystem::Phase::Day);
  // Clearing and refilling are checked one frame apart: the night kinds must be gone after the
  // first frame, and the day kinds need to be there only after the second.
  RunFrames(1);
  EXPECT_EQ(count(night), 0) << "cleared in the first frame of day";
  RunFrames(1);
  EXPECT_GT(count(day), 0);
}

TEST_F(CreatureBehaviourTest, APassFillsTheTargetKeepsItAndRefillsWhenOneDies) {
  Build(Box({-6, 0, -6}, {6, 0, 6}), Block::Stone);
  // A copy, driven by calling OnUpdate by hand. The scene's own system does not know it, so its
  // passes happen exactly when the test asks for them.
  CreatureConfig config = CreatureTemplates::Configs().front();  // the pig: Spawn (2, 4)
  ASSERT_EQ(config.creatureID, CreatureTemplates::Pig);
  int asked = 0;
  const auto place = [&]() -> std::optional<Vec3> {
    ++asked;
    // Every call succeeds, so the number of calls equals the number of pigs placed. The x offset
    // cycles through -1, 0, 1, 2, -2 to spread them over the floor.
    return Vec3(origin) + Vec3(static_cast<float>(asked % 5) - 2, 1.5f, 3);
  };
  const Vec3 centre(origin);
  config.OnUpdate(48, centre, Weather::Day, place, CreatureSystem::GetRandomRotation);
  const int first = static_cast<int>(config.exists.size());
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 4);
  EXPECT_EQ(config.lastExistCount, first);
  RunFrames(1);
  config.OnUpdate(48, centre, Weather::Day, place, CreatureSystem::GetRandomRotation);
  EXPECT_EQ(asked, first) << "nothing more while every one lives";
  config.Live().front()->Dead();
  RunFrames(1);
  config.OnUpdate(48, centre, Weather::Day, place, CreatureSystem::GetRandomRotation);
  // The survivors number first - 1 and stay, so the count cannot fall below that whatever target
  // the new pass draws: from 4 pigs with one dead, at least 3.
  EXPECT_GE(config.lastExistCount, first - 1);
  EXPECT_EQ(static_cast<int>(config.exists.size()), config.lastExistCount);
  // One that wanders off the radius goes at once.
  config.Live().front()->transform()->SetPosition(centre + Vec3(60, 0, 0));
  // 60 lies outside the radius of 48. The count is taken before Despawn and compared straight
  // after it, with no frame between, so the entry has to leave the list within the call.
  const int before = static_cast<int>(config.exists.size());
  config.Despawn(48, centre);
  EXPECT_EQ(static_cast<int>(config.exists.size()), before - 1);
  for (AIBaseComponent* pig : config.Live()) pig->Dead();
}

TEST_F(CreatureBehaviourTest, FruitlessPassesEndWithTargetZeroAndTheFifthSendsTheKindToRest) {
  CreatureConfig config = CreatureTemplates::Configs().front();
  int asked = 0;
  const auto nowhere = [&]() -> std::optional<Vec3> {
    ++asked;
    return std::nullopt;
  };
  for (int pass = 1; pass <= 4; ++pass) {
    config.OnUpdate(48, Vec3(origin), Weather::Day, nowhere, CreatureSystem::GetRandomRotation);
    EXPECT_EQ(config.lastExistCount, 0) << pass;
    EXPECT_EQ(config.sleep, 0) << pass;
  }
  // The fifth pass in a row without a place sets the rest time. No frame runs before the next
  // OnUpdate, so it is that call itself which counts the rest down, and it does so without asking
  // for a position.
  config.OnUpdate(48, Vec3(origin), Weather::Day, nowhere, CreatureSystem::GetRandomRotation);
  EXPECT_EQ(config.sleep, CreatureConfig::kRestTime);
  const int asks = asked;
  config.OnUpdate(48, Vec3(origin), Weather::Day, nowhere, CreatureSystem::GetRandomRotation);
  EXPECT_EQ(asked, asks) << "a resting kind searches nothing";
  EXPECT_LT(config.sleep, CreatureConfig::kRestTime);
}

TEST_F(CreatureBehaviourTest, AFlyerIsPlacedAtTheFlyingHeightAndOnlyWhenThatPointIsOnTheRing) {
  // The ring reaches from 16 to 48 around the player. From height 70 the flying height is only 2
  // away, so the horizontal offset decides; from height 5 the vertical gap alone is 63, and no
  // offset can bring the point back inside.
  const Int3 high(origin.x, 70, origin.z), deep(origin.x, 5, origin.z);
  int found = 0;
  for (int i = 0; i < 40; ++i) {
    // A single search may come back empty even from a good centre, so the test asks for at least
    // one hit in 40 instead of one each time.
    if (const auto at = creatures->GetRandomPosition(high, creatures->radius, 68.0f)) {
      ++found;
      EXPECT_EQ(at->y, 68);
      const float d = glm::distance(*at, Vec3(high));
      EXPECT_GT(d, 16);
      EXPECT_LT(d, 48);
    }
    EXPECT_FALSE(creatures->GetRandomPosition(deep, creatures->radius, 68.0f).has_value())
        << "68 lies beyond the ring from a player at 5";
  }
  EXPECT_GT(found, 0);
}

TEST_F(CreatureBehaviourTest, ASearchWhoseEveryTryIsInSightGivesUpAfterItsTries) {
  // The camera high above, looking straight down: the whole ring is in view.
  Engine::Camera* camera = Engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const Int3 p = QubWorld::GetPlayerPosition();
  auto lookDown = [&] {
    camera->transform()->SetPosition(Vec3(p) + Vec3(0, 150, 0));
    // An unrotated camera looks along +z; 90 degrees about +x turns that to straight down.
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
  };
  int found = 0;
  for (int i = 0; i < 30; ++i) {
    // The camera is set again right before each search, with no frame in between that could turn
    // it away.
    lookDown();
    found += creatures->GetRandomPosition(p, creatures->radius).has_value() ? 1 : 0;
  }
  EXPECT_EQ(found, 0);
  GameManager::Instance()->creatureCanInSight = true;
  for (int i = 0; i < 30; ++i) {
    lookDown();
    found += creatures->GetRandomPosition(p, creatures->radius).has_value() ? 1 : 0;
  }
  EXPECT_GT(found, 0) << "in sight is allowed";
}

TEST_F(CreatureBehaviourTest, AnAnimalArrivesIdlesThenPicksANewTargetNearWhereItStands) {
  Build(Box({-8, 0, -8}, {8, 0, 8}), Block::Stone);
  Stand(-7, -7);
  auto* pig = Spawn(CreatureTemplates::Pig, Vec3(0, 1.5f, 0));
  Run(0.5f);
  // The target is set only after half a second, when the pig has dropped onto the floor, so that
  // it lies level with it. A wait of 4 outlasts the 2.5 s run, so the pig is still idle when it is
  // inspected.
  pig->targetPosition = pig->transform()->position() + Vec3(0, 0, 4);
  pig->waitTime = 4;
  pig->maxMoveTime = AIBaseComponent::kMaxMoveTime;
  Run(2.5f);
  const Vec3 stood = pig->transform()->position();
  EXPECT_LE(glm::distance(stood, pig->targetPosition), pig->reachRadius + 0.2f);
  EXPECT_EQ(pig->moveDir, Engine::Vec2(0));
  EXPECT_EQ(pig->StateName(), "idle");
  const Vec3 old = pig->targetPosition;
  RunUntil([&] { return pig->targetPosition != old; }, Frames(3));
  EXPECT_LE(Flat(pig->targetPosition, pig->transform()->position()), pig->searchRadius);
}

TEST_F(CreatureBehaviourTest, AnAnimalThatCannotReachItsTargetGivesUpAfterThirtySeconds) {
  Build(Box({-4, 0, -4}, {4, 0, 4}), Block::Stone);
  // A pen two blocks high round the middle nine cells.
  std::vector<Int3> walls;
  for (const Int3& cell : Box({-2, 1, -2}, {2, 2, 2}))
    if (std::abs(cell.x - origin.x) == 2 || std::abs(cell.z - origin.z) == 2) walls.push_back(cell);
  Build(walls, Block::Stone);
  Stand(-4, -4);
  auto* pig = Spawn(CreatureTemplates::Pig, Vec3(0, 1.5f, 0));
  Run(0.2f);
  // Outside the pen and beyond the edge of the floor, so the pig can never arrive. It is seen
  // still trying at 29 s and must have given up by 30.5 s, one look on either side of the
  // thirty-second limit.
  pig->targetPosition = Vec3(origin) + Vec3(0, 1, 6);
  pig->waitTime = 3;
  pig->maxMoveTime = AIBaseComponent::kMaxMoveTime;
  Engine::Handle<AIBaseComponent> alive(pig);
  Run(29);
  ASSERT_TRUE(alive.IsAlive()) << "it stays in the pen";
  EXPECT_EQ(pig->StateName(), "wander");
  Run(1.5f);
  EXPECT_EQ(pig->StateName(), "idle") << "gave up and idles where it is";
  const Vec3 at = pig->transform()->position() - Vec3(origin);
  // Cells are centred on whole numbers, so the inner faces of the walls stand at 1.5 from the
  // middle; 1.6 leaves a small margin.
  EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 1.6f) << "inside the pen";
}

TEST_F(CreatureBehaviourTest, ACreatureInsideASolidBlockClimbsOutOnTop) {
  Build(Box({-1, 0, -1}, {1, 2, 1}), Block::Stone);
  Stand(-1, -1);
  Engine::Handle<AIBaseComponent> pig(Spawn(CreatureTemplates::Pig, Vec3(0, 1, 0)));
  RunFrames(2);
  ASSERT_TRUE(pig.IsAlive());
  // The cell is taken from the creature's centre. The blocks fill layers 0 to 2, which makes layer
  // 3 the first open one.
  const Int3 cell = WorldCell::Round(pig->Center());
  EXPECT_TRUE(AIBaseComponent::BlockAt(cell)->IsTransparent());
  EXPECT_EQ(cell.y, origin.y + 3) << "the first open cell over the blocks";
}

TEST_F(CreatureBehaviourTest, GroundIsWalkableUnlessWaterLiesUnderTheAirOrNothingDoes) {
  Build(Box({-2, 0, -2}, {2, 0, 2}), Block::Stone);
  // The floor goes down first, and these single cells then replace parts of it: water set into the
  // floor on one side, and on the other a hole with water one layer further down.
  Build({origin + Int3(2, 0, 0)}, Block::Water);
  Build({origin + Int3(-2, 0, 0)}, Block::Air);
  Build({origin + Int3(-2, -1, 0)}, Block::Water);
  auto* pig = Spawn(CreatureTemplates::Pig, Vec3(0, 1.5f, 0));
  struct Case {
    Int3 cell;
    bool walkable;
  };
  const Case cases[] = {
      {origin + Int3(1, 1, 0), true},    // air over stone
      {origin + Int3(1, 0, 0), true},    // a wall: jumped at
      {origin + Int3(2, 1, 0), false},   // air over water
      {origin + Int3(-2, 1, 0), false},  // a hole over water
      {Int3(origin.x, -3, origin.z), false},  // below the world's floor
  };
  for (const Case& c : cases) EXPECT_EQ(pig->CheckPositionIsMoveable(c.cell), c.walkable) << c.cell.x - origin.x << "," << c.cell.y;
}

TEST_F(CreatureBehaviourTest, AWalkTowardsWaterTurnsAside) {
  Build(Box({-6, 0, -2}, {6, 0, 6}), Block::Stone);
  Build(Box({-1, 0, 3}, {6, 0, 3}), Block::Water);
  Stand(-6, -2);
  struct Case {
    float x;
    bool turns;  // water ahead at x, dry ground at -4
  };
  for (const Case c : {Case{0, true}, Case{-4, false}}) {
    auto* pig = Spawn(CreatureTemplates::Pig, Vec3(c.x, 1.5f, 1.6f));
    // Its own position as target and a long wait keep the pig where it is while it lands.
    pig->targetPosition = pig->transform()->position();
    pig->waitTime = 100;
    Run(0.3f);
    pig->transform()->SetRotation(Engine::Quat(1, 0, 0, 0));
    // From z = 1.6 this aims at z = 6.6, across the water row at z = 3. That row begins at x = -1,
    // so the pig at x = -4 has stone ahead. Three frames are enough to show a turn but too few to
    // reach the water.
    pig->targetPosition = pig->transform()->position() + Vec3(0, 0, 5);
    RunFrames(3);
    if (c.turns) {
      EXPECT_GT(pig->transform()->forward().x, 0.1f) << "towards the dry cell behind and to the right";
    } else {
      EXPECT_NEAR(pig->transform()->forward().x, 0, 0.02f) << "straight on";
    }
    pig->Dead();
  }
}

TEST_F(CreatureBehaviourTest, AMeleeCreatureChasesStopsAtReachHitsOncePerIntervalAndForgetsBeyondRange) {
  Build(Box({-2, 0, -2}, {24, 0, 2}), Block::Stone);
  Stand(0, 0);
  // With no armour each hit takes the full 3, which lets the hits be counted from the health lost:
  // 6 points are 2 hits.
  property->ApplyArm(0);
  auto* zombie = Spawn<MeleeEntity>(CreatureTemplates::Zombie, Vec3(8, 1.5f, 0));
  ASSERT_NE(zombie, nullptr);
  zombie->searchRadius = 10;
  const int health = property->health.Value();
  const double start = Engine::Time::time();
  Run(5);
  EXPECT_EQ(zombie->StateName(), "chase");
  const float d = glm::distance(zombie->transform()->position(), player->transform()->position());
  EXPECT_LE(d, zombie->reachRadius + 0.3f);
  EXPECT_GT(d, 0.6f);
  const int hits = (health - property->health.Value()) / 3;  // the zombie's ATK
  EXPECT_GE(hits, 1);
  // One hit may land at once and then one per interval, hence the extra 1.
  EXPECT_LE(hits, static_cast<int>((Engine::Time::time() - start) / zombie->interval) + 1);
  // Beyond its range it forgets the player.
  property->health.SetValue(20);
  // The zombie has followed the player to the near end, so this puts about 21 between them, more
  // than its search radius of 10. The floor reaches x = 24, so the player still has ground
  // underfoot.
  Stand(22, 0);
  Run(0.5f);
  EXPECT_FALSE(zombie->target.IsAlive());
  EXPECT_NE(zombie->StateName(), "chase");
}

// The creeper in a roofed pit, so it can neither walk off nor jump more than a little (it has
// 0.2 to either side); the player on the floor beside it.
class CreeperTest : public CreatureBehaviourTest {
protected:
  void SetUp() override {
    CreatureBehaviourTest::SetUp();
    Build(Box({-3, 0, -3}, {6, 0, 3}), Block::Stone);
    // Walls three high round the middle column plus a lid over it, which leaves a hollow one cell
    // wide and two high for the creeper.
    std::vector<Int3> pit;
    for (const Int3& cell : Box({-1, 1, -1}, {1, 3, 1}))
      if (cell.x != origin.x || cell.z != origin.z || cell.y == origin.y + 3) pit.push_back(cell);
    Build(pit, Block::Stone);
    // Replaces one wall block that lies within reach of the blast, to show that bedrock survives
    // it.
    Build({origin + Int3(1, 1, 1)}, Block::BedRock);
    property->ApplyArm(0);
    // Near enough to be seen, at a rounded 4, where the fuse does not burn.
    Stand(-3, -3);
    creeper = Spawn<CreeperEntity>(CreatureTemplates::Creeper, Vec3(0, 1.4f, 0));
    ASSERT_NE(creeper, nullptr);
    alive = creeper;
    Run(0.5f);
    ASSERT_TRUE(alive.IsAlive());
    // From (-3, -3) the distance is about 4.24, which rounds to 4, so half a second must not have
    // burned any of the fuse.
    ASSERT_EQ(creeper->explodeTime, CreeperEntity::kFuse) << "the player is far off";
  }
  CreeperEntity* creeper = nullptr;
  Engine::Handle<CreeperEntity> alive;
};

TEST_F(CreeperTest, AtRoundedFourTheFuseStaysSet) {
  Stand(4, 0);
  // Longer than the three-second fuse, so a fuse that had started would have gone off by now. The
  // stone under the creeper shows that there was no blast.
  Run(4);
  ASSERT_EQ(QubWorld::Entity->GetBlock(origin)->ID, Block::Stone);
  EXPECT_EQ(creeper->explodeTime, CreeperEntity::kFuse);
  EXPECT_FALSE(creeper->IsDead());
}

TEST_F(CreeperTest, AtRoundedThreeItExplodesAfterThreeSecondsHurtingBreakingAndDroppingOnce) {
  const int health = property->health.Value();
  Stand(3, 0);
  // The 22 frames inside Stand already burn about 0.37 s, so this comes to about 2.77 s, shortly
  // before the fuse runs out.
  Run(2.4f);
  ASSERT_TRUE(alive.IsAlive());
  EXPECT_EQ(creeper->StateName(), "fuse");
  Int3 last = WorldCell::Round(creeper->transform()->position());
  for (int i = 0; i < Frames(1) && alive; ++i) {
    // Stored before each frame because the creeper is gone after the one in which it explodes; the
    // blast is centred on the last cell it stood in.
    last = WorldCell::Round(creeper->transform()->position());
    RunFrames(1);
  }
  EXPECT_FALSE(alive.IsAlive());
  EXPECT_EQ(health - property->health.Value(), 10) << "the creeper's ATK";
  ChunkSystem& chunks = *QubWorld::Entity;
  const Int3 bedrock = origin + Int3(1, 1, 1);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        // The blast clears the 3 by 3 by 3 cube round that cell. From one layer above the floor
        // that takes in the floor blocks below it, while the floor at x = 2 is out of reach.
        const Int3 cell = last + Int3(dx, dy, dz);
        EXPECT_EQ(chunks.GetBlock(cell)->ID, cell == bedrock ? Block::BedRock : Block::Air) << dx << "," << dy << "," << dz;
      }
  EXPECT_EQ(chunks.GetBlock(origin + Int3(2, 0, 0))->ID, Block::Stone) << "the floor beyond the blast";
  EXPECT_EQ(DropsOf(300), 1) << "the creeper's drop, once";
  EXPECT_TRUE(creatures->Creatures().empty());
}

TEST_F(CreatureBehaviourTest, DeathRunsOnceAndDropsTheTablesItems) {
  Build(Box({-3, 0, -3}, {3, 0, 3}), Block::Stone);
  Stand(-3, -3);
  auto* pig = Spawn(CreatureTemplates::Pig, Vec3(0, 1.5f, 0));
  Run(0.3f);
  // Far more than the pig's 10 health, so this alone kills it.
  pig->GetComponent<PropertyComponent>()->ApplyHealth(-100);
  pig->Dead();  // a second death in the same frame changes nothing
  RunFrames(1);
  const int pork = DropsOf(313);
  EXPECT_GE(pork, 1) << "Drops_Must";
  EXPECT_LE(pork, 2) << "and at most one of Drops_Possibility";
  EXPECT_TRUE(creatures->Creatures().empty());
}

TEST_F(CreatureBehaviourTest, AHitCreatureIsThrownBackAwayFromThePlayerWhicheverWayItFaces) {
  Build(Box({-4, 0, -4}, {4, 0, 8}), Block::Stone);
  Stand(0, 0);
  auto* pig = Spawn(CreatureTemplates::Pig, Vec3(0, 1.5f, 3));
  Run(0.5f);
  pig->waitTime = 100;
  pig->targetPosition = pig->transform()->position();
  // Facing away from the player, along +z.
  pig->transform()->SetRotation(Engine::Quat(1, 0, 0, 0));
  RunFrames(2);
  const float before = pig->transform()->position().z;
  pig->GetComponent<PropertyComponent>()->ApplyHealth(-1);
  EXPECT_EQ(pig->waitTime, 0) << "a hit animal picks a new target";
  // The hit has just reset the wait to 0. Raising it again keeps the pig from walking off to a new
  // target, so the movement measured is the throw: 0.4 in four frames is 6 a second.
  pig->waitTime = 100;
  RunFrames(4);
  EXPECT_GT(pig->transform()->position().z - before, 0.4f);
  EXPECT_EQ(pig->GetComponent<PropertyComponent>()->health.Value(), 9);
}

TEST_F(CreatureBehaviourTest, AProjectileStopsAtItsFirstContactAndIsGoneASecondLater) {
  Build(Box({-2, 0, -2}, {2, 0, 12}), Block::Stone);
  Build(Box({-2, 1, 6}, {2, 3, 6}), Block::Stone);
  Stand(0, -2);
  int calls = 0;
  auto* arrow = Engine::Instantiate(CreatureTemplates::Projectile(), Vec3(origin) + Vec3(0, 2, 0), Engine::Quat(1, 0, 0, 0))
                    ->GetComponent<ThrowEntity>();
  arrow->Init(Vec3(origin) + Vec3(0, 2, 0), 9, Vec3(origin) + Vec3(0, 2, 12), [&] { ++calls; });
  // The arrow removes itself, so its end is read through the handle; the raw pointer is used only
  // while the handle has been seen alive.
  Engine::Handle<ThrowEntity> handle(arrow);
  Run(0.6f);
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_FALSE(arrow->updatable) << "stopped at the wall";
  const Vec3 stuck = arrow->transform()->position();
  EXPECT_LT(stuck.z, static_cast<float>(origin.z) + 6);
  Run(0.2f);
  EXPECT_EQ(arrow->transform()->position(), stuck);
  Run(1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(calls, 0) << "a wall is not the player";
}

TEST_F(CreatureBehaviourTest, AProjectileInTheOpenIsGoneWithinItsLifetimeAndCallsBackOnlyALiveShooter) {
  Build(Box({-2, 0, -2}, {2, 0, 12}), Block::Stone);
  Stand(0, 0);
  // Shot upwards into the open sky, away from everything.
  auto* arrow = Engine::Instantiate(CreatureTemplates::Projectile(), Vec3(origin) + Vec3(0, 5, 0), Engine::Quat(1, 0, 0, 0))
                    ->GetComponent<ThrowEntity>();
  // Rises 1 over a distance of 40, away from the floor and the player.
  arrow->Init(Vec3(origin) + Vec3(0, 5, 0), 9, Vec3(origin) + Vec3(0, 6, 40), [] {});
  Engine::Handle<ThrowEntity> handle(arrow);
  Run(ThrowEntity::kLifetime + 0.5f);
  EXPECT_FALSE(handle.IsAlive()) << "gone below height 0 or after its lifetime";

  // A skeleton shoots, then dies before its arrow lands on the player.
  Stand(0, 0);
  property->ApplyArm(0);
  auto* skeleton = Spawn(CreatureTemplates::Skeleton, Vec3(0, 1.5f, 9));
  RunUntil([] { return Engine::GameObject::Find("Arrow") != nullptr; }, Frames(4));
  // Killed as soon as its arrow exists, so the arrow is in flight without a living shooter. Health
  // is read after that, and two seconds give the arrow time to land.
  skeleton->Dead();
  const int health = property->health.Value();
  Run(2);
  EXPECT_EQ(property->health.Value(), health) << "nobody is called back";
}

TEST_F(CreatureBehaviourTest, AFlyerKeepsToTheFlyingHeightUntilItHeadsForTheGround) {
  // Spawn adds origin, so the floor height is taken off again to arrive at a world height of 68.
  auto* bird = Spawn<FlyAnimalEntity>(CreatureTemplates::Bird, Vec3(3, 0, 3) + Vec3(0, 68.0f - kFloor, 0));
  ASSERT_NE(bird, nullptr);
  Run(1);
  EXPECT_GE(bird->targetPosition.y, 68);
  EXPECT_NEAR(bird->transform()->position().y, 68.5f, 1.0f);
  bird->toGround.SetValue(true);
  // Lifted to 70 so that the next frame has to bring the target down itself. Its cell must then be
  // air with something other than air directly below.
  bird->targetPosition.y = 70;
  RunFrames(1);
  Int3 below = WorldCell::Round(bird->targetPosition);
  EXPECT_EQ(AIBaseComponent::BlockAt(below)->ID, Block::Air);
  --below.y;
  EXPECT_NE(AIBaseComponent::BlockAt(below)->ID, Block::Air) << "just above the ground";
}

}  // namespace
}  // namespace Qub
