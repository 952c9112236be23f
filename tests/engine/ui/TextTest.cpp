/*
 * Finds links in rich text by screen point, and clicks them, at three screen sizes. The points are
 * computed from measured text rather than fixed, so they follow the canvas scale.
 */
#include "UITestSupport.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLinks.h"

namespace Engine::UITesting {
namespace {

using TextTest = UITest;

TEST_F(TextTest, TheLinkUnderAPointIsFoundAtAnyCanvasScale) {
  RectTransform* r = RectTransform::Create("Line", Root());
  r->Place(Vec2(0, 0), Vec2(100, 100), Vec2(1200, 80));
  auto* text = r->gameObject()->AddComponent<Text>();
  std::vector<std::string> clicked;
  r->gameObject()->AddComponent<TextLinks>()->onLinkClick.AddListener(
      [&](std::string_view id) { clicked.emplace_back(id); });
  text->SetFontSize(40);
  text->SetText("see <link=\"rules\"><color=#3366FF>the rules</color></link> or <link=help>help</link>");
  for (const Vec2 size : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(2400, 1080)}) {
    canvas->Layout(size);
    const Rect at = r->GetScreenRect();
    const float unit = r->GetScreenScale().x;
    // The middle of a letter of each link, measured with the same font at the same size.
    const auto middleOf = [&](const char* before, const char* through) {
      // The mean of the widths up to and through a letter is that letter's middle; unit turns
      // canvas units into screen pixels.
      return at.x + (text->Measure(before).x + text->Measure(through).x) * 0.5f * unit;
    };
    const float rulesX = middleOf("see t", "see th");
    const float helpX = middleOf("see the rules or h", "see the rules or he");
    const float middleY = at.y + at.height - text->Measure("s").y * unit * 0.5f;
    EXPECT_EQ(text->GetLinkAt(Vec2(rulesX, middleY)), "rules") << size.x;
    EXPECT_EQ(text->GetLinkAt(Vec2(helpX, middleY)), "help") << size.x;
    // Two pixels in lies the plain word "see", which belongs to no link, so the second click below
    // adds nothing to clicked.
    EXPECT_EQ(text->GetLinkAt(Vec2(at.x + 2, middleY)), "") << size.x;
    // Clicks are routed against this size, which must match the layout just made.
    screen = size;
    Click(Vec2(helpX, middleY));
    Click(Vec2(at.x + 2, middleY));
  }
  EXPECT_EQ(clicked, std::vector<std::string>(3, "help"));
}

}  // namespace
}  // namespace Engine::UITesting
