/*
 * Builds a menu button with an empty caption and later fills in its text and click callback from
 * untyped arguments, changing nothing when they don't fit.
 */
#include "game/ui/ButtonElement.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIParts.h"

namespace Qub {

void ButtonElement::Init(const std::vector<std::any>& args) {
  if (args.size() != 2) return;
  const std::optional<std::string> label = TextOf(args[0]);
  // any_cast needs the exact type: a bare lambda stored in the std::any gives null, and Init then
  // returns early.
  const auto* onClick = std::any_cast<std::function<void()>>(&args[1]);
  if (!label || onClick == nullptr) return;
  if (Engine::Text* text = nameTxt.Get()) text->SetText(*label);
  // With an empty std::function the label is still set, but no listener is added.
  if (Engine::Button* b = button.Get(); b && *onClick) b->onClick.AddListener(*onClick);
}

Engine::GameObject* ButtonElement::Build(Engine::Scene& scene) {
  Engine::GameObject* root = scene.CreateGameObject("ButtonElement");
  root->AddComponent<Engine::RectTransform>()->sizeDelta = {560, 96};
  auto* element = root->AddComponent<ButtonElement>();
  const UIParts::LabelledButton parts =
      UIParts::AddButton("Button", root->transform(), {0.5f, 0.5f}, {0, 0}, {560, 96}, "");
  element->button = parts.button;
  element->nameTxt = parts.label;
  return root;
}

}  // namespace Qub
