#pragma once
// The renderer module: which back end draws (OpenGL, or the null renderer of headless runs that
// keeps meshes on the CPU and draws nothing), the size of the screen, and whole-target clears.
// Game code calls the same functions under either back end. Main thread only.

#include "engine/core/Math.h"

namespace Engine {

enum class RendererKind { Null, OpenGL };

class Renderer {
public:
  // Starts the back end. OpenGL needs a current context (Window::Open makes one) and returns
  // false, logging why, when the context lacks what the shaders need. Main thread.
  static bool Initialize(RendererKind kind);
  // Frees the GL objects the module owns; resources still alive afterwards forget their GL
  // names instead of deleting them. Call before the context goes away.
  static void Shutdown();

  static RendererKind Kind() { return kind; }
  static bool IsNull() { return kind == RendererKind::Null; }
  // True when the context is OpenGL ES (shaders get the "#version 300 es" prefix).
  static bool IsGLES();

  // The size in pixels of the default framebuffer; the window keeps it up to date.
  static void SetScreenSize(Int2 size) { screenSize = size; }
  static Int2 GetScreenSize() { return screenSize; }

  // Clears colour and depth of the whole current target. Nothing under the null renderer.
  static void Clear(const Color& color);

private:
  static RendererKind kind;
  static Int2 screenSize;
};

}  // namespace Engine
