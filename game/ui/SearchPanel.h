#pragma once
// The catalogue of every item, with a text field above it that keeps the entries whose name
// holds the typed text (any case). Main thread only.

#include "game/ui/TypePanelBase.h"

namespace Engine {
class TextField;
}

namespace Qub {

class SearchPanel : public TypePanelBase {
public:
  static constexpr std::string_view PanelName = "SearchPanel";

  // A hidden panel under parent (which owns it).
  static SearchPanel* Create(Engine::Transform* parent);
  std::string TypeName() const override { return ""; }

  // Makes the entries and the filter field.
  void Initialize() override;
  // Shows only the entries whose item name holds text (all for empty text).
  void Filter(std::string_view text);
  // How many entries are shown.
  int ShownCount() const;

private:
  Engine::Handle<Engine::TextField> field;
};

}  // namespace Qub
