/*
 * Parses marked-up strings and checks the outcome as one run per character, each with its own
 * colour and link index. The first test compares the text left after tags are removed; the second
 * follows colours and links along the runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RichText.h"
#include "engine/render/detail/Utf8.h"

namespace {

using Engine::Color;
using Engine::RichText;

// Joins the runs' code points before encoding, so multi-byte characters compare correctly.
std::string Plain(const RichText& t) {
  std::u32string s;
  for (const auto& r : t.runs) s += r.codepoint;
  return Engine::Detail::EncodeUtf8(s);
}

TEST(RichTextTest, TagsBecomeColoursAndLinksAndUnknownTagsStayText) {
  struct Case {
    const char* markup;
    const char* plain;
  };
  // A rejected opening tag stays as text, yet its closing tag is still removed.
  const Case cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> <i>it</i> <size=30>big</size>", "bold it big"},
      {"<color=#FF0000>red</color>", "red"},
      {"a <unknown>b", "a <unknown>b"},
      {"a < b", "a < b"},
      {"<color=#GG0000>x</color>", "<color=#GG0000>x"},  // a bad colour is no tag
      {"<link=>x</link>", "<link=>x"},                    // nor is an empty link
      {"<link=\"id\">方块</link>", "方块"},
  };
  for (const Case& c : cases) EXPECT_EQ(Plain(RichText::Parse(c.markup, Color(), true)), c.plain) << c.markup;
  // With the last argument false, markup is kept literally.
  EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", Color(), false)), "<b>x</b>");
}

TEST(RichTextTest, ColoursNestAndTakeTheBaseAlphaLinksAreNumberedInOrder) {
  const Color base(1, 1, 1, 0.5f);
  const RichText t = RichText::Parse(
      "a<color=#FF000080>b<color=#00FF00>c</color>d</color>e<link=x>f</link>g<link=\"y z\">h</link>",
      base, true);
  // Fatal on mismatch, since the checks below index runs by position.
  ASSERT_EQ(Plain(t), "abcdefgh");
  EXPECT_EQ(t.runs[0].color, base);
  EXPECT_FLOAT_EQ(t.runs[1].color.r, 1);
  // Tag alpha multiplies the base alpha: hex 80 is 128, giving 0.5 * 128 / 255, about 0.25.
  EXPECT_NEAR(t.runs[1].color.a, 0.5f * 128 / 255, 1e-6f);
  EXPECT_FLOAT_EQ(t.runs[2].color.g, 1);
  EXPECT_FLOAT_EQ(t.runs[2].color.a, 0.5f);
  EXPECT_EQ(t.runs[3].color, t.runs[1].color);
  EXPECT_EQ(t.runs[4].color, base);
  ASSERT_EQ(t.links.size(), 2u);
  EXPECT_EQ(t.links[0], "x");
  EXPECT_EQ(t.links[1], "y z");
  // Values index into links; -1 means no link.
  const int linkOf[] = {-1, -1, -1, -1, -1, 0, -1, 1};
  for (std::size_t i = 0; i < t.runs.size(); ++i) EXPECT_EQ(t.runs[i].link, linkOf[i]) << i;
  // A stray closing tag does not pop the base colour.
  EXPECT_EQ(RichText::Parse("</color>a", base, true).runs[0].color, base);
}

}  // namespace
