/*
 * Checks the parsing of integer vectors from text and the screen centre, which is computed from
 * the renderer's current size at each call.
 */
#include "game/tables/Utility.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Renderer.h"

namespace Qub {
namespace {

TEST(UtilityTest, ParseVector3IntWithOrWithoutBrackets) {
  // Spaces are ignored, and so is a fourth number.
  for (const char* text : {"(1, -2, 3)", "1,-2,3", " ( 1 ,-2,  3 ) ", "(1,-2,3,9)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Utility::ParseVector3Int(text), Engine::Int3(1, -2, 3));
  }
}

TEST(UtilityTest, ParseVector3IntRefusesBadText) {
  for (const char* text : {"", "(1, 2)", "1,x,3", "1.5,2,3", "(1,,3)"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Utility::ParseVector3Int(text), std::invalid_argument);
  }
  // Well-formed digits that do not fit an int raise a different exception than malformed text.
  EXPECT_THROW(Utility::ParseVector3Int("1,2,99999999999"), std::out_of_range);
}

TEST(UtilityTest, ScreenCenterIsHalfTheScreenAndFollowsItsSize) {
  // The screen size is shared state, so it is put back at the end for later tests.
  const Engine::Int2 before = Engine::Renderer::GetScreenSize();
  Engine::Renderer::SetScreenSize({1281, 721});
  // Integer halving drops the remainder: 1281 / 2 = 640 and 721 / 2 = 360.
  EXPECT_EQ(Utility::ScreenCenter(), Engine::Int2(640, 360));
  Engine::Renderer::SetScreenSize({800, 600});
  EXPECT_EQ(Utility::ScreenCenter(), Engine::Int2(400, 300));
  Engine::Renderer::SetScreenSize(before);
}

}  // namespace
}  // namespace Qub
