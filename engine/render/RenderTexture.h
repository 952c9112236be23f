#pragma once
// An offscreen target with a colour and a depth buffer. A camera draws into it; materials can
// sample its colour; Texture2D::ReadPixels reads it back. Main thread only.

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // Changes the size; the content is lost.
  void Resize(int width, int height);

  unsigned GetNativeTexture() override;
  // Renderer-internal: binds it as the draw target; false under the null renderer or when the
  // driver refuses the buffers (logged).
  bool BindAsTarget();

private:
  bool Create();
  void Release();

  unsigned framebuffer = 0;
  unsigned colour = 0;
  unsigned depth = 0;
  unsigned generation = 0;
};

}  // namespace Engine
