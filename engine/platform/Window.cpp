/*
 * Opens an SDL window with an OpenGL context, turns SDL events into window state, and tells the
 * renderer how large its drawing surface is. Open starts SDL video, tries the two kinds of context
 * in turn and hands out a Window only once one works. Resizes and fullscreen switches both end in
 * RefreshDrawableSize, which keeps the stored size and the renderer's in step. The destructor
 * undoes Open's steps in reverse.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/log/LogTag.h"
#include "engine/render/Renderer.h"

namespace {

constexpr Engine::LogTag WindowLog("Window", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

// Sets what the next window and context are asked for. SDL reads these attributes at creation, so
// this must run before SDL_CreateWindow; the reset drops whatever the previous attempt set.
void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (settings.offscreen) {
    // The driver is picked when the video subsystem starts; it must not be running yet.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
      const char* driver = SDL_GetCurrentVideoDriver();
      if (driver == nullptr || std::string(driver) != "offscreen") {
        WindowLog.Error(std::string("offscreen asked for, but SDL video already runs on ") +
                        (driver ? driver : "no driver"));
        return nullptr;
      }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // SDL counts starts per subsystem. The Window is built only after this succeeds, so its
  // destructor's SDL_QuitSubSystem pairs with a start that really happened.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    WindowLog.Error(std::string("SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }

  std::unique_ptr<Window> self(new Window());
  self->offscreen = settings.offscreen;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!settings.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

  // Desktop GL first; a phone-like driver offers only ES, which the shaders also speak.
  const bool order[2] = {settings.preferGLES, !settings.preferGLES};
  // With preferGLES false the tries run desktop, then ES; with true, ES, then desktop. Each try
  // gets a fresh window because the attributes also shape the window's pixel format.
  for (bool gles : order) {
    RequestContext(gles);
    self->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                    flags);
    if (self->window == nullptr) {
      WindowLog.Error(std::string("could not be created: ") + SDL_GetError());
      continue;
    }
    self->context = SDL_GL_CreateContext(self->window);
    if (self->context != nullptr) {
      self->gles = gles;
      break;
    }
    WindowLog.Warn(std::string("no ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                   " context: " + SDL_GetError());
    SDL_DestroyWindow(self->window);
    self->window = nullptr;
  }
  if (self->context == nullptr) return nullptr;  // the destructor gives the subsystem back

  self->windowId = SDL_GetWindowID(self->window);
  // Acts on the current context, which SDL_GL_CreateContext has just set. Missing vsync is logged,
  // not treated as a failure to open.
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    WindowLog.Debug(std::string("vsync unavailable: ") + SDL_GetError());
  if (settings.fullscreen) self->SetFullscreen(true);
  // SetFullscreen refreshes the size only after a successful switch, so a windowed or offscreen
  // start depends on this call.
  self->RefreshDrawableSize();
  WindowLog.Info(std::to_string(self->drawableSize.x) + "x" + std::to_string(self->drawableSize.y) +
                 (self->gles ? " OpenGL ES" : " OpenGL") + (self->offscreen ? " offscreen" : ""));
  return self;
}

Window::~Window() {
  // GL objects still alive must not reach for a context that is gone.
  if (context != nullptr) Renderer::Shutdown();
  // The context goes before the window it draws into, and both before the video subsystem. After a
  // failed Open both pointers are null and only the subsystem is given back.
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested = true;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != windowId) return false;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closeRequested = true;
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        RefreshDrawableSize();
      }
      return true;
    case SDL_KEYDOWN:
      // A held key sends repeats, which would flip the mode over and over, so only the first press
      // counts.
      if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 && !offscreen) {
        SetFullscreen(!fullscreen);
        return true;
      }
      return false;
    default:
      return false;
  }
}

Int2 Window::GetSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

void Window::SetFullscreen(bool on) {
  if (offscreen || on == fullscreen) return;
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    WindowLog.Warn(std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  // Set only once SDL has switched, so after a failure the flag still matches the window and the
  // same request can be made again.
  fullscreen = on;
  RefreshDrawableSize();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window); }

void Window::RefreshDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  drawableSize = {w, h};
  // Cameras without a target texture take their size from the renderer, so a stale value here
  // would skew their aspect and screen points.
  Renderer::SetScreenSize(drawableSize);
}

}  // namespace Engine
