/*
 * Checks the lists of positions and block ids that the structure generators return from Build,
 * where order matters because the first entry for a cell wins. The structures share one generator,
 * QubWorld::Random, so the tests either reseed it and replay the same draws in the same order, or
 * compare it with a reference of their own to see how much was drawn. Oaks are predicted entry by
 * entry, and rarer trees are found by searching seeds. The castle tests register their own block
 * data and meet a build limit kept by the class, not by one object.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "StructureTestSupport.h"
#include "engine/log/Log.h"
#include "game/world/Noise.h"
#include "game/world/structure/ReadStructData.h"
#include "game/world/structure/Structure_Candies.h"
#include "game/world/structure/Structure_Castle.h"
#include "game/world/structure/Structure_Gift.h"
#include "game/world/structure/Structure_Oak_Tree.h"
#include "game/world/structure/Structure_Well.h"

namespace Qub {
namespace {

using Engine::Int3;
using Testing::StructureTest;

using Cell = std::tuple<int, int, int>;
Cell Key(Int3 p) { return {p.x, p.y, p.z}; }

// The blocks as the generator keeps them: the first entry for a cell wins.
std::map<Cell, uint32_t> FirstWins(const StructureBlocks& blocks) {
  std::map<Cell, uint32_t> cells;
  // emplace leaves an existing entry as it is, so a later block for the same cell is dropped;
  // assigning through operator[] would let the last one win.
  for (const auto& [position, id] : blocks) cells.emplace(Key(position), id);
  return cells;
}

TEST(StructureProbabilityTest, ChancesInPercent) {
  EXPECT_FLOAT_EQ(Structure_Candies().Probability(), 0.5f);
  EXPECT_FLOAT_EQ(Structure_Gift().Probability(), 0.05f);
  EXPECT_FLOAT_EQ(Structure_Oak_Tree().Probability(), 15.0f);
  EXPECT_FLOAT_EQ(Structure_Well().Probability(), 1.0f);
  EXPECT_FLOAT_EQ(Structure_Castle().Probability(), 5.0f);
}

TEST_F(StructureTest, CandiesOnTheLocalDiagonalAreCandyAWithoutADraw) {
  Structure_Candies candies;
  // The comparison at the end holds only while this and the shared generator stand at the same
  // point of the same sequence, so a single draw inside Build would show.
  Engine::Random reference(20261223);
  for (int i = 0; i < 16; ++i) {
    const StructureBlocks built = candies.Build(i, 40 + i, i, {-32, 0, 48});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].first, Int3(i, 40 + i, i));
    EXPECT_EQ(built[0].second, Block::Candy_A);
  }
  // Nothing was drawn: the shared generator still gives its first value.
  EXPECT_EQ(QubWorld::Random->Next(0, 1000000), reference.Next(0, 1000000));
}

// Build is given a chunk at x 16, yet r is taken for the local x and z, so the expected candy
// depends on the place inside the chunk.
TEST_F(StructureTest, CandyFollowsTheColumnsRandomValue) {
  Structure_Candies candies;
  std::set<uint32_t> seen;
  for (int x = 0; x < 16; ++x) {
    for (int z = 0; z < 16; ++z) {
      if (x == z) continue;
      QubWorld::ResetRandom(x * 16 + z);
      const float r = Noise::GetRndValueByXZ(x, z, 6);
      // Seeded again so that Build meets the generator in the state it had when r was taken.
      QubWorld::ResetRandom(x * 16 + z);
      const uint32_t candy = candies.Build(x, 50, z, {16, 0, 0}).at(0).second;
      // Each arm takes what the earlier ones left: r 0.1 gives Candy_E, 0.25 CandyCane_Green, 0.5
      // Candy_A and 1.2 or more Candy_C.
      const uint32_t expected = r < 1.0f / 6 ? Block::Candy_E
                                : r < 1.0f / 3 ? Block::CandyCane_Green
                                : r < 1.2f     ? Block::Candy_A
                                               : Block::Candy_C;
      EXPECT_EQ(candy, expected) << "r " << r << " at " << x << ", " << z;
      seen.insert(candy);
    }
  }
  EXPECT_EQ(seen, (std::set<uint32_t>{Block::Candy_A, Block::Candy_C, Block::Candy_E, Block::CandyCane_Green}));
}

TEST_F(StructureTest, GiftIsYellowWhenTheDrawIsNotZero) {
  Structure_Gift gift;
  Engine::Random reference(20261223);
  std::set<uint32_t> seen;
  for (int i = 0; i < 40; ++i) {
    const StructureBlocks built = gift.Build(3, 70, 12, {0, 0, 0});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].first, Int3(3, 70, 12));
    // Next excludes its upper bound, so this is 0 or 1. The reference advances once per gift,
    // which also checks that Build takes exactly one draw.
    EXPECT_EQ(built[0].second, reference.Next(0, 2) != 0 ? Block::YellowFlower : Block::RedFlower);
    seen.insert(built[0].second);
  }
  EXPECT_EQ(seen.size(), 2u);
}

// The oak's fixed cells relative to the trunk's top (x, y + c, z), after the dirt and the trunk.
struct Offset {
  // dy counts only for kCrownCorners; the other tables leave it at 0 and the test puts -down in
  // its place, so one table serves several heights.
  int dx, dy, dz;
};
constexpr std::array<Offset, 4> kPlus = {{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}};
constexpr std::array<Offset, 4> kCrownCorners = {{{1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}};
// A 5 by 5 square less its 4 corners, its centre and the 4 cells of kPlus: 25 - 4 - 1 - 4 = 16.
// The centre is trunk at these heights and kPlus is laid there already, so including them would
// repeat cells.
constexpr std::array<Offset, 16> kLayer = {{{2, 0, -1}, {2, 0, 0}, {2, 0, 1}, {-2, 0, -1}, {-2, 0, 0}, {-2, 0, 1},
                                            {-1, 0, 2}, {0, 0, 2}, {1, 0, 2}, {-1, 0, -2}, {0, 0, -2}, {1, 0, -2},
                                            {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}}};
constexpr std::array<Offset, 4> kLayerCorners = {{{2, 0, 2}, {-2, 0, 2}, {2, 0, -2}, {-2, 0, -2}}};

TEST_F(StructureTest, OakEntriesFollowTheTreesOrderForASeededGenerator) {
  Structure_Oak_Tree oak;
  const int x = 5, y = 60, z = 9;
  const Int3 chunkPos{32, 0, -16};
  std::set<int> trunkLengths;
  for (int seed = 1; trunkLengths.size() < 2 || seed < 20; ++seed) {
    ASSERT_LT(seed, 1000);
    // Replays the tree's draws on the shared generator to know what it must give.
    QubWorld::ResetRandom(seed);
    // The trunk length is the first draw, 6 or 7. Later come four draws for the crown corners,
    // four for the layer corners 2 below the top and four for those 3 below, so reordering them
    // changes the tree that a seed grows.
    const int c = QubWorld::Random->Next(6, 8);
    if (Noise::GetRndValueByXZ(chunkPos.x + x, chunkPos.z + z, 1) < 0.01f) continue;  // a Christmas tree
    const Int3 top{x, y + c, z};
    StructureBlocks expected = {{{x, y - 1, z}, Block::Dirt}};
    for (int i = 0; i < c; ++i) expected.push_back({{x, y + i, z}, Block::Log_OAk});
    expected.push_back({top, Block::Leaves_OAK});
    for (int down = 0; down < 4; ++down)
      for (const Offset& o : kPlus) expected.push_back({top + Int3(o.dx, -down, o.dz), Block::Leaves_OAK});
    for (const Offset& o : kCrownCorners)
      if (QubWorld::Random->Next(0, 2) == 0) expected.push_back({top + Int3(o.dx, o.dy, o.dz), Block::Leaves_OAK});
    for (int down : {2, 3}) {
      for (const Offset& o : kLayer) expected.push_back({top + Int3(o.dx, -down, o.dz), Block::Leaves_OAK});
      for (const Offset& o : kLayerCorners)
        if (QubWorld::Random->Next(0, 2) == 0) expected.push_back({top + Int3(o.dx, -down, o.dz), Block::Leaves_OAK});
    }

    // The replay has used up draws, so the seed is set again before the real tree is built.
    QubWorld::ResetRandom(seed);
    EXPECT_EQ(oak.Build(x, y, z, chunkPos), expected) << "seed " << seed;
    trunkLengths.insert(c);
  }
  EXPECT_EQ(trunkLengths, (std::set<int>{6, 7}));
}

TEST_F(StructureTest, OakEntriesNeverRepeatACell) {
  Structure_Oak_Tree oak;
  int trees = 0, christmasTrees = 0;
  for (int seed = 0; seed < 3000; ++seed) {
    QubWorld::ResetRandom(seed);
    const StructureBlocks built = oak.Build(8, 50, 3, {160, 0, -48});
    // Entry 0 is the dirt and entry 1 tells the kind: an oak has its lowest log there, a Christmas
    // tree its own block. The size is asserted first because entry 1 is read below.
    ASSERT_GE(built.size(), 2u);
    EXPECT_EQ(RepeatedPositions(built), 0) << "seed " << seed;
    (built[1].second == Block::Log_OAk ? trees : christmasTrees) += 1;
  }
  EXPECT_GT(trees, 2800);
  EXPECT_GT(christmasTrees, 0);
}

// Builds oaks at the anchor with seeds 0, 1, ... until the tree at entry 1 is `kind`.
StructureBlocks FirstTreeOfKind(uint32_t kind, int x, int y, int z, Int3 chunkPos) {
  Structure_Oak_Tree oak;
  for (int seed = 0; seed < 200000; ++seed) {
    QubWorld::ResetRandom(seed);
    StructureBlocks built = oak.Build(x, y, z, chunkPos);
    if (built.at(1).second == kind) return built;
  }
  // Records a failure without leaving the caller; the empty list then fails the caller's size
  // assertion, which stops it before it indexes entries.
  ADD_FAILURE() << "no seed grows tree " << kind;
  return {};
}

TEST_F(StructureTest, ChristmasTreeCSpillsItsLeavesIntoTheNeighbours) {
  const int x = 2, y = 70, z = 14;
  const StructureBlocks built = FirstTreeOfKind(Block::ChristmasTree_C, x, y, z, {64, 0, 80});
  ASSERT_EQ(built.size(), 3u + 7 * 13 * 13);
  EXPECT_EQ(built.front(), (std::pair<Int3, uint32_t>{{x, y - 1, z}, Block::Dirt}));
  EXPECT_EQ(built[1].first, Int3(x, y, z));
  EXPECT_EQ(built.back(), (std::pair<Int3, uint32_t>{{x + 1, y, z + 1}, Block::GingerbreadMan}));
  std::set<Cell> leaves;
  int outside = 0;
  for (size_t i = 2; i + 1 < built.size(); ++i) {
    const auto& [p, id] = built[i];
    EXPECT_EQ(id, Block::ChristmasTree_Leaves);
    EXPECT_LE(std::abs(p.x - x), 6);
    EXPECT_LE(std::abs(p.z - z), 6);
    EXPECT_TRUE(p.y > y && p.y <= y + 7) << p.y;
    leaves.insert(Key(p));
    // Build does not clip to the chunk. x runs from -4 to 8 and z from 8 to 20, so 9 by 8 cells of
    // a layer lie inside and 169 - 72 = 97 outside, 679 over the seven layers.
    if (p.x < 0 || p.x >= ChunkGrid::SizeX || p.z < 0 || p.z >= ChunkGrid::SizeZ) ++outside;
  }
  EXPECT_EQ(leaves.size(), 7u * 13 * 13);
  // Four columns of x fall short of 0 and five rows of z pass 15.
  EXPECT_EQ(outside, 7 * (13 * 13 - 9 * 8));
  // Layer by layer, x outer, z inner.
  EXPECT_EQ(built[2].first, Int3(x - 6, y + 1, z - 6));
  EXPECT_EQ(built[3].first, Int3(x - 6, y + 1, z - 5));
  EXPECT_EQ(built[2 + 13].first, Int3(x - 5, y + 1, z - 6));
}

TEST_F(StructureTest, ChristmasTreeBStandsInAThreeByThreeColumnOfLeaves) {
  const int x = 8, y = 40, z = 8;
  const StructureBlocks built = FirstTreeOfKind(Block::ChristmasTree_B, x, y, z, {0, 0, 16});
  ASSERT_EQ(built.size(), 2u + 6 * 9);
  EXPECT_EQ(built[1].first, Int3(x, y, z));
  std::set<Cell> leaves;
  for (size_t i = 2; i < built.size(); ++i) {
    EXPECT_EQ(built[i].second, Block::ChristmasTree_Leaves);
    leaves.insert(Key(built[i].first));
  }
  EXPECT_EQ(leaves.size(), 54u);
  EXPECT_EQ(built[2].first, Int3(x - 1, y + 1, z - 1));
  EXPECT_EQ(built.back().first, Int3(x + 1, y + 6, z + 1));
}

TEST_F(StructureTest, WellEntriesInOrderAndTheShaftUnderTheSlab) {
  Structure_Well well;
  const int x = 8, y = 64, z = 9;
  Engine::Random reference(20261223);
  const StructureBlocks built = well.Build(x, y, z, {16, 0, 16});
  // Four runs follow each other: 36 floor cells (6 by 6), 32 for slab and roof (4 by 4, two per
  // column), 8 posts, and 4 shaft cells on each of 31 levels. They start at indices 0, 36, 68 and
  // 76 and make 200 entries.
  ASSERT_EQ(built.size(), 36u + 32 + 8 + 4 * 31);
  // Floor: b outer, a inner.
  EXPECT_EQ(built[0], (std::pair<Int3, uint32_t>{{x - 2, y - 1, z - 2}, Block::CobbleStone}));
  EXPECT_EQ(built[5].first, Int3(x + 3, y - 1, z - 2));
  EXPECT_EQ(built[6].first, Int3(x - 2, y - 1, z - 1));
  EXPECT_EQ(built[35].first, Int3(x + 3, y - 1, z + 3));
  // Slab and roof cell by cell.
  EXPECT_EQ(built[36], (std::pair<Int3, uint32_t>{{x - 1, y, z - 1}, Block::CobbleStone}));
  EXPECT_EQ(built[37], (std::pair<Int3, uint32_t>{{x - 1, y + 3, z - 1}, Block::Plants_OAK}));
  EXPECT_EQ(built[38].first, Int3(x, y, z - 1));
  EXPECT_EQ(built[67].first, Int3(x + 2, y + 3, z + 2));
  // Posts.
  const std::array<Int3, 8> posts = {{{x - 1, y + 1, z - 1}, {x + 2, y + 1, z - 1}, {x - 1, y + 1, z + 2},
                                      {x + 2, y + 1, z + 2}, {x - 1, y + 2, z - 1}, {x + 2, y + 2, z - 1},
                                      {x - 1, y + 2, z + 2}, {x + 2, y + 2, z + 2}}};
  for (size_t i = 0; i < posts.size(); ++i)
    EXPECT_EQ(built[68 + i], (std::pair<Int3, uint32_t>{posts[i], Block::Plants_OAK}));
  // Shaft from y - 30 up.
  EXPECT_EQ(built[76], (std::pair<Int3, uint32_t>{{x, y - 30, z}, Block::Air}));
  EXPECT_EQ(built[79].first, Int3(x + 1, y - 30, z + 1));
  EXPECT_EQ(built.back(), (std::pair<Int3, uint32_t>{{x + 1, y, z + 1}, Block::Air}));

  // The shaft's air also covers y - 1 and y, where floor and slab already put CobbleStone. Those
  // entries come first and win, so the open part begins at y - 2 under a closed lid.
  const auto cells = FirstWins(built);
  EXPECT_EQ(cells.at({x, y, z}), Block::CobbleStone);
  EXPECT_EQ(cells.at({x + 1, y - 1, z + 1}), Block::CobbleStone);
  EXPECT_EQ(cells.at({x, y - 2, z}), Block::Air);
  EXPECT_EQ(cells.at({x + 1, y - 30, z}), Block::Air);
  EXPECT_EQ(cells.count({x, y - 31, z}), 0u);
  // The well draws nothing.
  EXPECT_EQ(QubWorld::Random->Next(0, 1000000), reference.Next(0, 1000000));
}

TEST_F(StructureTest, WellShaftStopsAtTheBottomOfTheWorld) {
  const StructureBlocks built = Structure_Well().Build(7, 20, 7, {0, 0, 0});
  // y - 30 would be -10 here, so the shaft starts at 0 and covers 0 to 20, which is 21 levels
  // instead of 31.
  ASSERT_EQ(built.size(), 36u + 32 + 8 + 4 * 21);
  EXPECT_EQ(built[76].first, Int3(7, 0, 7));
}

// ReadStructData keeps its structures outside the fixture, so they are cleared on both sides of a
// test and do not leak into the next one.
class CastleTest : public StructureTest {
protected:
  void SetUp() override {
    StructureTest::SetUp();
    ReadStructData::Clear();
  }
  void TearDown() override {
    ReadStructData::Clear();
    StructureTest::TearDown();
  }
};

TEST_F(CastleTest, BuildsTheFileTwoCellsBelowTheAnchorOnceInTheProcess) {
  ASSERT_TRUE(ReadStructData::Add("castle", {{{0, 0, 0}, Block::CobbleStone},
                                             {{-7, 2, 5}, Block::Plants_OAK},
                                             {{1, 1, -1}, Block::Air}}));
  Engine::LogCapture log;
  auto grid = GrassBelow(64);
  Structure_Castle castle;
  ASSERT_TRUE(castle.OnCondition(*grid, 8, 64, 9));
  // Offsets are added to the anchor lowered by two: (-7, 2, 5) at (8, 64, 9) lands on (1, 64, 14).
  // The chunk position is not added, and the Air entry is kept like any other block.
  const StructureBlocks built = castle.Build(8, 64, 9, {32, 0, 32});
  EXPECT_EQ(built, (StructureBlocks{{{8, 62, 9}, Block::CobbleStone},
                                    {{1, 64, 14}, Block::Plants_OAK},
                                    {{9, 63, 8}, Block::Air}}));
  EXPECT_EQ(Structure_Castle::count.load(), 1);
  EXPECT_EQ(log.Count("<color=#FFFFFF><b>城堡生成</b></color>"), 1);
  // Neither this castle nor any other fits again, in this world or the next.
  EXPECT_FALSE(castle.OnCondition(*grid, 8, 64, 9));
  // A fresh object on another grid is refused as well, so the limit does not belong to the object
  // that built.
  EXPECT_FALSE(Structure_Castle().OnCondition(*GrassBelow(30), 9, 30, 8));
}

TEST_F(CastleTest, BlocksOutsideTheWorldsHeightAreLeftOut) {
  ASSERT_TRUE(ReadStructData::Add("castle", {{{0, 0, 0}, Block::CobbleStone},
                                             {{0, 7, 0}, Block::CobbleStone},
                                             {{0, 8, 0}, Block::CobbleStone}}));
  Engine::LogCapture log;
  // The base is 122 - 2 = 120, so offset 7 reaches 127 and stays, while offset 8 reaches 128 and
  // is dropped and counted in the log.
  const StructureBlocks built = Structure_Castle().Build(8, 122, 8, {0, 0, 0});
  EXPECT_EQ(built, (StructureBlocks{{{8, 120, 8}, Block::CobbleStone}, {{8, 127, 8}, Block::CobbleStone}}));
  EXPECT_EQ(log.Count("1 blocks of the castle"), 1);
}

TEST_F(CastleTest, WithoutCastleDataNothingIsBuiltAndNothingIsAskedAgain) {
  Engine::LogCapture log;
  auto grid = GrassBelow(64);
  Structure_Castle castle;
  // The condition passes although no castle is registered; the Build that then comes up empty
  // still uses up the one chance.
  ASSERT_TRUE(castle.OnCondition(*grid, 8, 64, 8));
  EXPECT_TRUE(castle.Build(8, 64, 8, {0, 0, 0}).empty());
  EXPECT_EQ(log.Count("no castle structure is registered"), 1);
  EXPECT_EQ(log.Count("城堡生成"), 0);
  EXPECT_FALSE(castle.OnCondition(*grid, 8, 64, 8));
}

}  // namespace
}  // namespace Qub
