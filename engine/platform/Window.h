#pragma once
// The game's window and its GL context. Desktop form: a resizable, high-DPI SDL window with
// vsync and an F11 fullscreen toggle. Offscreen form: SDL's offscreen video driver over EGL,
// so frames render through Mesa with no window and no X server. Either way the context is an
// OpenGL 3.3 core one, or OpenGL ES 3.0 where desktop GL is not offered.
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

struct WindowSettings {
  std::string title = "Qub";
  int width = 1280;
  int height = 720;
  bool offscreen = false;
  bool fullscreen = false;
  bool vsync = true;
  // Asks for OpenGL ES 3.0 before desktop GL, as a phone offers (tests check the ES path).
  bool preferGLES = false;
};

class Window {
public:
  // Opens the window and makes its context current; nullptr (with the reason logged) when SDL
  // or the GL driver refuse. The caller owns the window.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  // Stops the renderer (its GL objects go with the context), then closes the window.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reacts to quit/close, resize and F11; true when the event was meant for the window.
  // Called by the event pump for every SDL event.
  bool HandleEvent(const SDL_Event& event);

  // True once the player closed the window or the process was asked to quit.
  bool IsCloseRequested() const { return closeRequested; }
  // Marks the window as asked to close, as the close button does.
  void RequestClose() { closeRequested = true; }

  // Size in pixels of what GL draws into (larger than the window size on high-DPI screens).
  Int2 GetDrawableSize() const { return drawableSize; }
  // Size in screen units, as mouse coordinates are given.
  Int2 GetSize() const;

  // Switches to borderless fullscreen on the current display and back; ignored offscreen.
  void SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen; }
  bool IsOffscreen() const { return offscreen; }
  // True when the context is OpenGL ES rather than desktop GL.
  bool IsGLES() const { return gles; }

  // Shows the frame just drawn (offscreen: finishes it).
  void SwapBuffers();

private:
  friend class DebugOverlay;  // its back ends start on the window and its context
  Window() = default;
  void RefreshDrawableSize();

  SDL_Window* window = nullptr;
  void* context = nullptr;
  unsigned windowId = 0;
  Int2 drawableSize{0, 0};
  bool offscreen = false;
  bool fullscreen = false;
  bool gles = false;
  bool closeRequested = false;
};

}  // namespace Engine
