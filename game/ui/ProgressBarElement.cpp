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
  const float amount = total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.0f;
  const Engine::Handle<ProgressBarElement> self(this);
  slide = Engine::TweenFill({image->Watch(), image}, [image] { return image->GetFillAmount(); },
                            [image](float value) { image->SetFillAmount(value); }, amount, kSlideSeconds)
              .OnComplete([self, cur, total] {
                ProgressBarElement* bar = self.Get();
                if (bar == nullptr) return;
                if (bar->fullHideSelf) bar->gameObject()->SetActive(cur != total);
                if (bar->emptyHideSelf) bar->gameObject()->SetActive(cur != 0);
              });
}

}  // namespace Qub
