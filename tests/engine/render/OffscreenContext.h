#pragma once
// An offscreen window with a GL context and the OpenGL renderer started, for tests that draw.

#include <cstdlib>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace EngineTest {

class OffscreenContext {
public:
  explicit OffscreenContext(int width = 64, int height = 64, bool gles = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    settings.preferGLES = gles;
    window = Engine::Window::Open(settings);
    if (window) ready = Engine::Renderer::Initialize(Engine::RendererKind::OpenGL);
  }
  ~OffscreenContext() {
    Engine::Renderer::Shutdown();
    window.reset();
  }
  bool Ready() const { return ready; }
  Engine::Window& GetWindow() { return *window; }

private:
  std::unique_ptr<Engine::Window> window;
  bool ready = false;
};

}  // namespace EngineTest
