#pragma once
// The renderer module: which back end draws (OpenGL, or the null renderer of headless runs that
// keeps meshes on the CPU and draws nothing), the size of the screen, and whole-target clears.
// Game code calls the same functions under either back end. Main thread only.

#include <span>

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"

namespace Engine {

class Material;
class RenderTexture;
namespace detail {
struct RenderAccess;
}

enum class RendererKind { Null, OpenGL };

// What one view drew: items drawn, and items skipped for lying outside the view.
struct RenderStats {
  int drawn = 0;
  int culled = 0;
};

class Renderer {
public:
  // Starts the back end. OpenGL needs a current context (Window::Open makes one) and returns
  // false, logging why, when the context lacks what the shaders need. Main thread.
  static bool Initialize(RendererKind kind);
  // Frees the GL objects the module owns; resources still alive afterwards forget their GL
  // names instead of deleting them. The window calls it before its context goes away.
  static void Shutdown();

  static RendererKind Kind() { return kind; }
  static bool IsNull() { return kind == RendererKind::Null; }
  // True when the context is OpenGL ES (shaders get the "#version 300 es" prefix).
  static bool IsGLES();

  // The size in pixels of the default framebuffer; the window keeps it up to date.
  static void SetScreenSize(Int2 size) { screenSize = size; }
  static Int2 GetScreenSize() { return screenSize; }

  // True on the thread that started the renderer (GL calls and uploads belong there).
  static bool IsMainThread();

  // Clears colour and depth of the whole screen. Nothing under the null renderer.
  static void Clear(const Color& color);

  // Draws the items as the view sees them into the target (nullptr: the screen), after the
  // clear: opaque items, then cut-out ones, then blended ones back to front; items whose
  // bounds lie outside the view are skipped. The view's target size is taken from the target.
  // The screen is the bound target afterwards. Nothing is drawn (and nothing counted) under
  // the null renderer.
  static RenderStats RenderView(CameraView view, CameraClearFlags clear, const Color& background,
                                RenderTexture* target, std::span<const DrawItem> items);

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  static unsigned Generation() { return kind == RendererKind::OpenGL ? generation : 0; }
  static bool ApplyMaterial(const Material& material);

  static RendererKind kind;
  static Int2 screenSize;
  static unsigned generation;
};

}  // namespace Engine
