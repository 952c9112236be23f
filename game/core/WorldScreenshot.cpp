/*
 * Draws the main camera once more into a small texture, reads the pixels back and returns them as
 * PNG bytes.
 */
#include "game/core/WorldScreenshot.h"

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Qub {

std::shared_ptr<const std::vector<std::uint8_t>> WorldScreenshot::Generate() {
  if (Engine::Renderer::IsNull()) return nullptr;
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return nullptr;
  const Engine::Int2 screen = Engine::Renderer::GetScreenSize();
  // Integer division: 1920 by 1080 gives 480 by 270, while a side of 3 gives 0 and is refused
  // below.
  const int width = screen.x / 4;
  const int height = screen.y / 4;
  if (width <= 0 || height <= 0) return nullptr;

  auto target = std::make_shared<Engine::RenderTexture>(width, height);
  const std::shared_ptr<Engine::RenderTexture> normal = camera->GetTargetTexture();
  // No return may come before the old target is set back, or the camera would keep drawing into
  // the small texture.
  camera->SetTargetTexture(target);
  camera->Render();
  camera->SetTargetTexture(normal);

  Engine::Texture2D image(width, height);
  if (!image.ReadPixels(target.get())) return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(image.EncodeToPNG(false));
}

}  // namespace Qub
