#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/RichText.h"

namespace {

using namespace Engine;

class FontTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_NE(font, nullptr); }
  Font* font = Font::GetDefault();
};

TEST_F(FontTest, DecodesUtf8AndBoxesGlyphsTheFontLacks) {
  // The Latin face alone, without the default font's fallback.
  const std::unique_ptr<Font> latinOnly = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(latinOnly, nullptr);
  EXPECT_TRUE(latinOnly->HasGlyph(U'A'));
  EXPECT_TRUE(latinOnly->HasGlyph(U'é'));
  EXPECT_FALSE(latinOnly->HasGlyph(U'光'));
  TextSettings settings;
  settings.wrap = false;
  // Two CJK characters draw as two boxes of the same shape; "é" is a glyph of its own.
  const auto cjk = latinOnly->Layout("光照", Rect(0, 0, 500, 50), settings);
  ASSERT_EQ(cjk.size(), 2u);
  EXPECT_EQ(cjk[0].uv, cjk[1].uv);
  EXPECT_GT(cjk[1].screen.x, cjk[0].screen.x);
  const auto latin = latinOnly->Layout("é", Rect(0, 0, 500, 50), settings);
  ASSERT_EQ(latin.size(), 1u);
  EXPECT_NE(latin[0].uv, cjk[0].uv);
  // A broken byte becomes the replacement character, not a crash or a lost tail.
  EXPECT_EQ(latinOnly->Layout("a\xFFz", Rect(0, 0, 500, 50), settings).size(), 3u);
}

// The game's font takes Chinese from its fallback face: each character a glyph of its own, as
// wide as a full-width character, on the same baseline as the Latin text beside it.
TEST_F(FontTest, TheDefaultFontDrawsChineseFromItsFallback) {
  for (const char32_t c : {U'光', U'照', U'只', U'碎', U'觉', U'世', U'界'}) EXPECT_TRUE(font->HasGlyph(c));
  TextSettings settings;
  settings.wrap = false;
  settings.size = 40;
  const auto quads = font->Layout("A光照", Rect(0, 0, 500, 50), settings);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NE(quads[1].uv, quads[2].uv);
  for (int i : {1, 2}) {
    EXPECT_GT(quads[i].screen.width, 25) << i;
    EXPECT_GT(quads[i].screen.height, 25) << i;
  }
  EXPECT_NEAR(font->Measure("光", 40).x, 40, 6);
  // Latin keeps its own face: "A" is narrower than a Chinese character.
  EXPECT_LT(quads[0].screen.width, quads[1].screen.width);
  // A character no face has still shows as a box (a private-use code point).
  EXPECT_FALSE(font->HasGlyph(U'\U000F0000'));
  EXPECT_EQ(font->Layout("\U000F0000", Rect(0, 0, 500, 50), settings).size(), 1u);
}

// Every Chinese text the game writes (its log lines, which the console shows), full-width
// punctuation included, has a glyph for each character.
TEST_F(FontTest, TheGamesChineseTextsHaveEveryGlyph) {
  const char* texts[] = {
      "只有晚上才可以碎觉", "没有UIInstance", "{0} 单例已经存在", "抽奖：拉不到广告，重置时间", "更改元素 来源 来源区域 来源键值 目标 目标区域",
      "合并元素", "拆分元素，拆分数量", "查找合成对象成功, 合成对象id => {0}", "城堡生成", "光照更新 => {}", "吃东西 => {}",
      "Icon 为空", "获得燃烧值:{0},当前燃烧值{1},开烧!", "我的世界",
  };
  for (const char* text : texts)
    for (const RichTextRun& run : RichText::Parse(text, Color(1, 1, 1, 1), false).runs)
      EXPECT_TRUE(run.codepoint == U' ' || font->HasGlyph(run.codepoint))
          << text << ": U+" << std::hex << static_cast<unsigned>(run.codepoint);
}

// A fallback that cannot be read leaves the font as it was: boxes, no crash.
TEST(FontFallbackTest, AMissingFallbackIsSkipped) {
  std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  font->AddFallback("/nonexistent/font.ttf");
  font->AddFallback("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_TRUE(font->HasGlyph(U'光'));
  std::unique_ptr<Font> none = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  none->AddFallback("/nonexistent/font.ttf");
  EXPECT_FALSE(none->HasGlyph(U'光'));
  EXPECT_EQ(none->Layout("光", Rect(0, 0, 100, 50), TextSettings{}).size(), 1u);
}

TEST_F(FontTest, WrapsAtSpacesAndBetweenCJKCharacters) {
  const float one = font->Measure("word", 20).x;
  const Vec2 unwrapped = font->Measure("word word word", 20);
  const Vec2 wrapped = font->Measure("word word word", 20, one * 1.5f);
  EXPECT_NEAR(wrapped.x, one, 1.0f);  // one word per line, trailing spaces dropped
  EXPECT_NEAR(wrapped.y, unwrapped.y * 3, unwrapped.y);
  EXPECT_GT(wrapped.y, unwrapped.y * 2.5f);

  const float box = font->Measure("光", 20).x;
  const Vec2 cjk = font->Measure("光照更新", 20, box * 2.5f);
  EXPECT_NEAR(cjk.x, box * 2, 1.0f);
  EXPECT_GT(cjk.y, unwrapped.y * 1.5f);

  EXPECT_GT(font->Measure("a\nb", 20).y, unwrapped.y * 1.5f);
  // A word longer than the box is cut rather than lost.
  EXPECT_LE(font->Measure("abcdefghij", 20, one).x, one + 1.0f);
}

TEST_F(FontTest, AnchorsPlaceTheTextInTheBox) {
  const Rect box(100, 100, 300, 200);
  TextSettings settings;
  settings.size = 20;
  struct Case {
    TextAnchor anchor;
    float expectLeft, expectTop;  // of the text block, within a few pixels
  } ;
  const Vec2 size = font->Measure("Hi", 20);
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 300},
      {TextAnchor::MiddleCenter, 250 - size.x / 2, 200 + size.y / 2},
      {TextAnchor::LowerRight, 400 - size.x, 100 + size.y},
  };
  for (const Case& c : cases) {
    settings.anchor = c.anchor;
    const auto quads = font->Layout("Hi", box, settings);
    ASSERT_EQ(quads.size(), 2u);
    float left = 1e9f, top = -1e9f;
    for (const GlyphQuad& q : quads) {
      left = std::min(left, q.screen.x);
      top = std::max(top, q.screen.y + q.screen.height);
    }
    EXPECT_NEAR(left, c.expectLeft, 4) << static_cast<int>(c.anchor);
    EXPECT_LE(top, c.expectTop + 1) << static_cast<int>(c.anchor);
    EXPECT_GT(top, c.expectTop - size.y * 0.5f) << static_cast<int>(c.anchor);
  }
}

TEST_F(FontTest, ColourMarkupTintsAndIsNotDrawn) {
  TextSettings settings;
  const auto quads =
      font->Layout("<color=#FF0000><b>ab</b></color>c", Rect(0, 0, 500, 50), settings);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(quads[2].color, Color(1, 1, 1, 1));
  settings.richText = false;
  EXPECT_GT(font->Layout("<b>ab</b>", Rect(0, 0, 500, 50), settings).size(), 2u);
  settings.richText = true;
  // Not a known tag: shown as written.
  EXPECT_EQ(font->Layout("<x>", Rect(0, 0, 500, 50), settings).size(), 3u);
}

}  // namespace
