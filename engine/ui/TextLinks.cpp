#include "engine/ui/TextLinks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Engine {

void TextLinks::OnPointerClick(const PointerEvent& event) {
  Text* text = GetComponent<Text>();
  if (!text) return;
  // A copy: a listener may change the text, and with it the ids the view points into.
  const std::string id(text->GetLinkAt(event.position));
  if (!id.empty()) onLinkClick.Invoke(id);
}

}  // namespace Engine
