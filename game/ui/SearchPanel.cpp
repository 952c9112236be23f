/*
 * Adds a text field to a catalogue panel and hides the entries whose names do not contain the
 * typed text. Each change of the text runs Filter, which switches the existing elements on or off
 * and rebuilds nothing.
 */
#include "game/ui/SearchPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/ui/BagMenu.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

SearchPanel* SearchPanel::Create(Engine::Transform* parent) { return CreateCatalogue<SearchPanel>(parent, "Search"); }

void SearchPanel::Initialize() {
  TypePanelBase::Initialize();
  // The field sits in the title row, right of the title.
  Engine::Image* box = UIParts::AddRectangle("Filter", transform(), {1, 1}, {-20, -12}, {460, 52}, {1, 1, 1, 0.12f});
  box->raycastTarget = true;
  auto* input = box->gameObject()->AddComponent<Engine::TextField>();
  Engine::Text* shown = UIParts::AddLabel(box->transform(), "", 30);
  shown->SetAlignment(Engine::TextAnchor::MiddleLeft);
  Engine::Text* hint = UIParts::AddLabel(box->transform(), "name...", 30);
  hint->SetAlignment(Engine::TextAnchor::MiddleLeft);
  hint->color = Engine::Color(1, 1, 1, 0.4f);
  input->SetTextComponent(shown);
  input->SetPlaceholder(hint);
  const Engine::Handle<SearchPanel> self(this);
  input->onValueChanged.AddListener([self](const std::string& text) {
    if (SearchPanel* panel = self.Get()) panel->Filter(text);
  });
  field = input;
}

// Both sides are lowered, so "PICK" matches a name such as "Wooden Pickaxe". Empty text shows
// every element that has an entry.
void SearchPanel::Filter(std::string_view text) {
  const std::string wanted = Lower(text);
  // elements[k] shows selfBooks[k], so the two lists must keep the same order; the loop stops at
  // the end of the shorter one.
  for (std::size_t k = 0; k < elements.size() && k < selfBooks.size(); ++k) {
    BlockElement* element = elements[k].Get();
    if (element == nullptr) continue;
    const bool shown = wanted.empty() || Lower(BagMenu::ItemName(selfBooks[k]->id)).find(wanted) != std::string::npos;
    element->gameObject()->SetActive(shown);
  }
}

// Counts by each element's own active flag, the one Filter sets, so the result does not depend on
// whether the panel itself is showing.
int SearchPanel::ShownCount() const {
  return static_cast<int>(std::count_if(elements.begin(), elements.end(), [](const auto& element) {
    return element.Get() && element.Get()->gameObject()->activeSelf();
  }));
}

}  // namespace Qub
