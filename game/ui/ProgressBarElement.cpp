/*
 * Slides a bar's fill to a new ratio and decides at the end of the slide whether the bar stays
 * visible. A call shows the bar first, so a hidden one reappears for the slide, and then replaces
 * the slide still running.
 */
#include "game/ui/ProgressBarElement.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/ui/Image.h"

namespace Qub {

void ProgressBarElement::UpdateProgress(int cur, int total) {
  gameObject()->SetActive(true);
  Engine::Image* image = full.Get();
  if (image == nullptr) return;
  slide.Kill();
  // 5 of 20 gives 0.25; a total of 0 or less gives an empty bar instead of a division by zero.
  const float amount = total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.0f;
  const Engine::Handle<ProgressBarElement> self(this);
  slide = Engine::TweenFill({image->Watch(), image}, [image] { return image->GetFillAmount(); },
                            [image](float value) { image->SetFillAmount(value); }, amount, kSlideSeconds)
              .OnComplete([self, cur, total] {
                ProgressBarElement* bar = self.Get();
                if (bar == nullptr) return;
                // Either rule hides the bar; neither lets the other show it again.
                const bool hide = (bar->fullHideSelf && cur == total) || (bar->emptyHideSelf && cur == 0);
                bar->gameObject()->SetActive(!hide);
              });
}

}  // namespace Qub
