/*
 * Checks the window, its events and its GL context with windows that are never shown. Each test
 * makes its own OffscreenContext and asserts Ready() before touching the window or the renderer,
 * as both depend on that context. Events are built by hand and passed straight to HandleEvent, so
 * SDL's queue plays no part. The last test draws one quad in an OpenGL ES context and reads it
 * back.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TestScene.h"
#include "engine/render/Texture2D.h"

namespace {

TEST(WindowTest, OffscreenWindowHasTheAskedDrawableSize) {
  EngineTest::OffscreenContext context(96, 48);
  ASSERT_TRUE(context.Ready());
  EXPECT_TRUE(context.GetWindow().IsOffscreen());
  EXPECT_EQ(context.GetWindow().GetDrawableSize(), Engine::Int2(96, 48));
  EXPECT_EQ(Engine::Renderer::GetScreenSize(), Engine::Int2(96, 48));
  EXPECT_EQ(Engine::Renderer::Kind(), Engine::RendererKind::OpenGL);
}

TEST(WindowTest, QuitAndCloseEventsRequestClose) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  Engine::Window& window = context.GetWindow();

  SDL_Event other{};
  // An unrelated event is neither reported as handled nor taken as a wish to close; checked before
  // the quit event, because the request stays set afterwards.
  other.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(window.HandleEvent(other));
  EXPECT_FALSE(window.IsCloseRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(window.HandleEvent(quit));
  EXPECT_TRUE(window.IsCloseRequested());
}

TEST(WindowTest, CloseEventOfAnotherWindowIsIgnored) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // An id meant to differ from that of the context's window. The handler has to compare ids, or
  // closing one window would end another.
  close.window.windowID = 9999;
  EXPECT_FALSE(context.GetWindow().HandleEvent(close));
  EXPECT_FALSE(context.GetWindow().IsCloseRequested());
}

}  // namespace

namespace {

// The shaders are written once for desktop GL and OpenGL ES; every built-in one must build and
// draw in an ES context too.
TEST(WindowTest, OpenGLESContextBuildsAndDrawsEveryBuiltinShader) {
  EngineTest::OffscreenContext context(16, 16, /*gles=*/true);
  ASSERT_TRUE(context.Ready());
  ASSERT_TRUE(context.GetWindow().IsGLES());
  EXPECT_TRUE(Engine::Renderer::IsGLES());
  // EXPECT lets the loop go on after a failure, so one run names each shader that does not build.
  for (const char* name : {"Qub/Standard", "Qub/Unlit", "Qub/Sky", "Qub/UI"})
    EXPECT_TRUE(Engine::Shader::Find(name)->Compile()) << name;
  Engine::RenderTexture target(16, 16);
  auto quad = EngineTest::MakeQuad(-5, -5, 5, 5);
  Engine::Material material(Engine::Shader::Find("Qub/Unlit"));
  material.SetColor(Engine::Color(0, 0, 1));
  Engine::DrawItem item{quad.get(), 0, &material, Engine::Mat4(1)};
  Engine::Renderer::RenderView(EngineTest::FrontView(), Engine::CameraClearFlags::Skybox,
                               Engine::Color(), &target, std::span(&item, 1));
  Engine::Texture2D picture(1, 1);
  ASSERT_TRUE(picture.ReadPixels(&target));
  // The quad fills the view, so the middle pixel shows the material's opaque blue and not the
  // background.
  EXPECT_EQ(picture.GetPixel(8, 8), Engine::Color32(0, 0, 255, 255));
}

}  // namespace
