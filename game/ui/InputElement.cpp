/*
 * Builds a text field row with its title on the left and an input box on the right, and fills it
 * afterwards. Build makes the tree and leaves handles to the label and the field on the component;
 * Init and FreshData work only through those handles, and skip a part that is gone. Edits reach
 * the caller through the listener Init adds.
 */
#include "game/ui/InputElement.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr Engine::Vec2 kSize{760, 96};
constexpr float kTitleWidth = 280;

}  // namespace

void InputElement::Init(const std::vector<std::any>& args) {
  if (args.size() != 3) return;
  const std::optional<std::string> text = TextOf(args[0]);
  const auto* editable = std::any_cast<bool>(&args[1]);
  using OnChange = std::function<void(const std::string&)>;
  const auto* onChange = std::any_cast<OnChange>(&args[2]);
  // Every argument is checked before the first change, so a bad one leaves the element untouched.
  // An empty third argument means no listener; a filled one must hold exactly OnChange, since
  // any_cast does not convert a bare lambda.
  if (!text || editable == nullptr || (args[2].has_value() && onChange == nullptr)) return;
  if (Engine::Text* t = title.Get()) t->SetText(*text);
  Engine::TextField* field = input.Get();
  if (field == nullptr) return;
  field->readOnly = !*editable;
  if (onChange && *onChange) field->onValueChanged.AddListener(*onChange);
}

void InputElement::FreshData(const std::string& text) {
  if (Engine::TextField* field = input.Get()) field->SetTextWithoutNotify(text);
}

Engine::GameObject* InputElement::Build(Engine::Scene& scene) {
  Engine::GameObject* root = scene.CreateGameObject("InputElement");
  root->AddComponent<Engine::RectTransform>()->sizeDelta = kSize;
  auto* element = root->AddComponent<InputElement>();

  Engine::RectTransform* titleRect = Engine::RectTransform::Create("Title", root->transform());
  titleRect->Place({0, 0.5f}, {0, 0}, {kTitleWidth, kSize.y});
  element->title = UIParts::AddLabel(titleRect->transform(), "", 0.42f * kSize.y);

  // The box takes the width the title leaves, 760 - 280 = 480.
  Engine::Image* box = UIParts::AddRectangle("Field", root->transform(), {1, 0.5f}, {0, 0},
                                             {kSize.x - kTitleWidth, kSize.y}, UIParts::kButton);
  box->raycastTarget = true;
  auto* field = box->gameObject()->AddComponent<Engine::TextField>();
  Engine::RectTransform* typed = Engine::RectTransform::Create("Text", box->transform());
  typed->Stretch(Engine::Vec4(14, 0, 14, 0));
  auto* typedText = typed->gameObject()->AddComponent<Engine::Text>();
  // The text lies over the box, so it must not catch presses meant for the TextField there.
  typedText->raycastTarget = false;
  typedText->SetFontSize(0.42f * kSize.y);
  field->SetTextComponent(typedText);
  element->input = field;
  return root;
}

}  // namespace Qub
