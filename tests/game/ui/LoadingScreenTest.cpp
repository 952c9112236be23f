#include "game/ui/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace Qub {
namespace {

TEST(LoadingScreenTest, ThePercentageDividesAsFloats) {
  const std::vector<std::tuple<std::size_t, int, int>> cases = {
      {0, 5, 0}, {1, 5, 4}, {12, 5, 48}, {13, 5, 52}, {24, 5, 96}, {25, 5, 100}, {121, 5, 100}, {1, 1, 100},
      // 12.5 rounds to even.
      {1, 8, 2}, {8, 8, 12}, {0, 0, 100},
  };
  for (const auto& [n, distance, percent] : cases)
    EXPECT_EQ(LoadingScreen::Percent(n, distance), percent) << n << " of " << distance << " x " << distance;
}

// Columns and rows count chunks from the player's chunk (floor division, so cells west of 0
// belong to the chunk at -16), and a chunk off one edge never wraps into another row.
TEST(LoadingScreenTest, MapPixelsAreChunksRoundThePlayerAndNeverWrap) {
  const Engine::Int3 size{16, 128, 16};
  const struct {
    Engine::Int3 chunk, player;
    int index;
  } cases[] = {
      {{0, 0, 0}, {0, 70, 0}, 12},        // the centre of 5 x 5
      {{-16, 0, 0}, {0, 70, 0}, 11},      // one west
      {{0, 0, 16}, {0, 70, 0}, 17},       // one north: the next row
      {{-32, 0, -32}, {0, 70, 0}, 0},     // the corner
      {{32, 0, 32}, {0, 70, 0}, 24},      // the far corner
      {{48, 0, 0}, {0, 70, 0}, -1},       // past the east edge: not into the next row
      {{-48, 0, 16}, {0, 70, 0}, -1},     // past the west edge
      {{0, 0, 48}, {0, 70, 0}, -1},       // past the north edge
      {{-16, 0, -16}, {-1, 70, -1}, 12},  // a player at -1 stands in the chunk at -16
      {{0, 0, 0}, {-1, 70, -1}, 18},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LoadingScreen::MapIndex(c.chunk, c.player, 5, size), c.index)
        << c.chunk.x << "," << c.chunk.z << " from " << c.player.x << "," << c.player.z;
}

// While it is shown the screen hides the world whole, so the world is not drawn under it, on a
// desktop window and on phones held either way; hidden, it lets the world show.
TEST(LoadingScreenTest, ShownItCoversEveryScreenShape) {
  Engine::SceneManager::Reset();
  auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
  LoadingScreen* screen = LoadingScreen::Create(canvas->transform());
  for (const Engine::Vec2 size : {Engine::Vec2(1280, 720), Engine::Vec2(2400, 1080), Engine::Vec2(1080, 2400),
                                  Engine::Vec2(640, 480)}) {
    screen->SetActive(true);
    canvas->Layout(size);
    EXPECT_TRUE(Engine::Canvas::CoversScreen()) << size.x << "x" << size.y;
    screen->SetActive(false);
    canvas->Layout(size);
    EXPECT_FALSE(Engine::Canvas::CoversScreen()) << size.x << "x" << size.y << ", hidden";
  }
  Engine::SceneManager::Reset();
}

}  // namespace
}  // namespace Qub
