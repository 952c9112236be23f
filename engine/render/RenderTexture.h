#pragma once
// An offscreen target with a colour and a depth buffer. A camera draws into it; materials can
// sample its colour; Texture2D::ReadPixels reads it back. Main thread only.

#include "engine/render/Texture.h"

namespace Engine {

namespace detail {
struct RenderAccess;
}

class RenderTexture : public Texture {
public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // Changes the size; the content is lost.
  void Resize(int width, int height);

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  unsigned GetNativeTexture() override;
  bool BindAsTarget();

  bool Create();
  void Release();

  unsigned framebuffer = 0;
  unsigned colour = 0;
  unsigned depth = 0;
  unsigned generation = 0;
};

}  // namespace Engine
