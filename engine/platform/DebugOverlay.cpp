/*
 * Runs one ImGui context on the SDL and OpenGL 3 back ends. The flag started is set only once both
 * are up; until then, and after Shutdown, events and drawing are ignored. Start does nothing when
 * already started.
 */
#include "engine/platform/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"

namespace Engine {
namespace {
bool started = false;
}

bool DebugOverlay::Start(Window& window) {
  if (started) return true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.window, window.context)) {
    Log::Error("debug overlay: the ImGui SDL back end refused the window");
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init(window.IsGLES() ? "#version 300 es" : "#version 330 core")) {
    Log::Error("debug overlay: the ImGui OpenGL 3 back end refused the context");
    // Each failure undoes the steps before it, so a later Start begins afresh.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  started = true;
  return true;
}

bool DebugOverlay::IsStarted() { return started; }

void DebugOverlay::ProcessEvent(const SDL_Event& event) {
  if (started) ImGui_ImplSDL2_ProcessEvent(&event);
}

void DebugOverlay::Draw(const std::function<void()>& draw) {
  if (!started) return;
  // Both back ends must begin their frame before ImGui::NewFrame, which uses the display size and
  // input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (draw) draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::Shutdown() {
  if (!started) return;
  // Back ends go before the context, which holds their state.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  started = false;
}

}  // namespace Engine
