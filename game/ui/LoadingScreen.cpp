/*
 * Draws how much of the world round the player is there, and hides itself when start-up is done.
 * Create builds the picture and the texts, Initialize fixes the map's size and centre and makes
 * its texture, and Update repaints both from the chunk system's list. Update does nothing before
 * Initialize has run. The distance set there sizes the texture, the colour array and the index
 * arithmetic alike, so the three must change together.
 */
#include "game/ui/LoadingScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Initialization.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"
#include "game/world/ChunkGrid.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

const Engine::Color32 kBlack{0, 0, 0, 255};
const Engine::Color32 kWhite{255, 255, 255, 255};

// Rounds down where C++ division rounds towards zero: -1 / 16 is 0 with remainder -1, and the
// differing signs take off 1, giving -1. An exact -16 / 16 has no remainder and stays -1. b must
// not be 0.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

LoadingScreen* LoadingScreen::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("LoadingScreen", parent);
  auto* screen = root->gameObject()->AddComponent<LoadingScreen>();
  Engine::Image* back = UIParts::AddRectangle("Back", root->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 3000},
                                              {0.1f, 0.12f, 0.15f, 1});
  // Pointers pass: the player is held until the world is there, and the screen hides a frame
  // before the next layout would know it.
  back->raycastTarget = false;
  Engine::RectTransform* map = Engine::RectTransform::Create("Map", root->transform());
  map->Place({0.5f, 0.5f}, {0, 60}, {400, 400});
  auto* image = map->gameObject()->AddComponent<Engine::RawImage>();
  image->raycastTarget = false;
  image->color = {0, 0, 0, 1};  // no chunk yet, until the map is made
  screen->loadingGraphic = image;
  // The title just above the map, the percentage below it.
  MenuLayout::AddText(root->transform(), 0, {1000, 100}, "Loading the world", 64)
      ->gameObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 340}, {1000, 100});
  screen->percentageText = MenuLayout::AddText(root->transform(), 0, {600, 100}, "0 %", 64);
  screen->percentageText.Get()->gameObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -240}, {600, 100});
  return screen;
}

int LoadingScreen::Percent(std::size_t n, int distance) {
  const double cells = static_cast<double>(distance) * static_cast<double>(distance);
  // A map without cells counts as full, and more chunks than cells stay at 100. Rounding can reach
  // 100 early: 399 chunks on a 20 x 20 map give 99.75, shown as 100.
  const double part = cells > 0 ? std::clamp(static_cast<double>(n) / cells, 0.0, 1.0) : 1.0;
  return static_cast<int>(std::nearbyint(part * 100));
}

int LoadingScreen::MapIndex(Engine::Int3 chunk, Engine::Int3 player, int distance, Engine::Int3 chunkSize) {
  // With distance 5 half is 2 (2.5 rounds to even), so the player's chunk is column 2, row 2,
  // index 12. For a player at x 5 and chunks 16 wide, the chunk at x -16 gets column -1 - 0 + 2 =
  // 1, index 11.
  const int half = static_cast<int>(std::nearbyint(distance * 0.5));
  const int column = FloorDiv(chunk.x, chunkSize.x) - FloorDiv(player.x, chunkSize.x) + half;
  const int row = FloorDiv(chunk.z, chunkSize.z) - FloorDiv(player.z, chunkSize.z) + half;
  if (column < 0 || column >= distance || row < 0 || row >= distance) return -1;
  return row * distance + column;
}

void LoadingScreen::Initialize() {
  const QubWorld* world = QubWorld::Instance();
  // The map shows at least the chunk under the player.
  distance = std::max(world ? world->RenderDistance : 5, 1);
  size = {ChunkGrid::SizeX, ChunkGrid::SizeY, ChunkGrid::SizeZ};
  // Read once, so the map keeps this centre even if the player's position changes while it is
  // shown.
  cameraPosition = QubWorld::GetPlayerPosition();
  loadingTexture = std::make_shared<Engine::Texture2D>(distance, distance);
  loadingTexture->SetFilterMode(Engine::FilterMode::Point);
  colors.assign(static_cast<std::size_t>(distance * distance), kBlack);
  loadingTexture->SetPixels(colors);
  loadingTexture->Apply();
  if (Engine::RawImage* image = loadingGraphic.Get()) {
    image->texture = loadingTexture;
    image->color = {1, 1, 1, 1};
  }
  // Set last, because Update uses the texture without a null check.
  inited = true;
}

void LoadingScreen::Update() {
  if (!inited || !Active()) return;
  const ChunkSystem* chunks = QubWorld::Entity;
  const std::vector<Engine::Int3> positions = chunks ? chunks->GetActiveChunkPositions() : std::vector<Engine::Int3>{};
  const int percent = Percent(positions.size(), distance);
  if (Engine::Text* text = percentageText.Get()) text->SetText(fmt::format("{} %", percent));
  // Pixels only ever turn white here; a chunk that drops out of the list keeps its pixel.
  for (const Engine::Int3& p : positions)
    if (const int index = MapIndex(p, cameraPosition, distance, size); index >= 0) colors[static_cast<std::size_t>(index)] = kWhite;
  loadingTexture->SetPixels(colors);
  loadingTexture->Apply();
  // A full map is not enough, as start-up may still be running; until both hold, the screen stays.
  if (percent >= 100 && Initialization::InitCompleted()) SetActive(false);
}

}  // namespace Qub
