#include "engine/render/Renderer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/detail/GL.h"

namespace Engine {

RendererKind Renderer::kind = RendererKind::Null;
Int2 Renderer::screenSize{0, 0};

bool Renderer::Initialize(RendererKind requested) {
  kind = RendererKind::Null;
  if (requested == RendererKind::Null) {
    Log::Info("Renderer: null (nothing is drawn)");
    return true;
  }
  const int version = epoxy_gl_version();
  const bool gles = !epoxy_is_desktop_gl();
  if (version < (gles ? 30 : 33)) {
    Log::Error("Renderer: GL version " + std::to_string(version) + " is too old");
    return false;
  }
  kind = RendererKind::OpenGL;
  Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Renderer::Shutdown() { kind = RendererKind::Null; }

bool Renderer::IsGLES() { return kind == RendererKind::OpenGL && !epoxy_is_desktop_gl(); }

void Renderer::Clear(const Color& color) {
  if (IsNull()) return;
  glClearColor(color.r, color.g, color.b, color.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine
