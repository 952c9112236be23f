#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/OffscreenContext.h"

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
  close.window.windowID = 9999;
  EXPECT_FALSE(context.GetWindow().HandleEvent(close));
  EXPECT_FALSE(context.GetWindow().IsCloseRequested());
}

}  // namespace
