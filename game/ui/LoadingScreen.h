#pragma once
// The loading screen of the game scene: the chunks the chunk system holds, drawn as a small map
// round the player (white where a chunk is there), and "{0} %" of the map filled. Shown from
// the scene's start; it hides itself once the map is full and start-up has completed.
//
// The map is distance x distance chunks centred on the player's chunk. Its percentage divides
// as floats (an integer division showed 0 % until the end), and a chunk's column and row are
// its chunk distance from the player's chunk, floor-divided, each checked against the map on
// its own, so a chunk off one edge never wraps into the next row. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/UIBase.h"

namespace Engine {
class RawImage;
class Text;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Qub {

class LoadingScreen : public UIBase {
public:
  Engine::Handle<Engine::RawImage> loadingGraphic;
  std::shared_ptr<Engine::Texture2D> loadingTexture;
  std::vector<Engine::Color32> colors;
  int distance = 0;
  Engine::Int3 size{16, 128, 16};
  Engine::Handle<Engine::Text> percentageText;
  Engine::Int3 cameraPosition{0, 0, 0};
  bool inited = false;

  static LoadingScreen* Create(Engine::Transform* parent);

  void Initialize() override;

  // The percentage shown for n chunks of a distance x distance map (0 to 100, halves to even).
  static int Percent(std::size_t n, int distance);
  // The map pixel of the chunk at chunk (its world position) seen from the player's cell, as
  // row x distance + column; -1 when it lies off the map.
  static int MapIndex(Engine::Int3 chunk, Engine::Int3 player, int distance, Engine::Int3 chunkSize);

protected:
  void Update() override;
};

}  // namespace Qub
