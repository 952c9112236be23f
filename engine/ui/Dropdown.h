#pragma once
// A choice of one option from a list. Clicking the drop-down opens the list below it (above
// it when there is no room below), over everything else on its canvas; clicking an option
// chooses it and closes the list, clicking anywhere else only closes it. The caption text shows
// the chosen option. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
  // Height of one option in the list, in units; the list is as wide as the drop-down.
  float itemHeight = 60;
  float fontSize = 32;
  // Look of the list and its options (null sprites: plain rectangles).
  std::shared_ptr<Sprite> listSprite;
  Color listColor{0.15f, 0.15f, 0.15f, 0.95f};
  Color itemColor{0.25f, 0.25f, 0.25f, 1};
  Color chosenItemColor{0.35f, 0.45f, 0.7f, 1};
  // Called with the new index whenever the choice changes (not for SetValueWithoutNotify).
  UIEvent<int> onValueChanged;

  // Replaces the options; the choice is kept within them (0 when there are none).
  void SetOptions(std::vector<std::string> values);
  const std::vector<std::string>& GetOptions() const { return options; }
  // The text that shows the chosen option.
  void SetCaption(Text* text);

  int GetValue() const { return value; }
  // Chooses the option at the index, clamped to the list.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  // Opens or closes the list.
  void Show();
  void Hide();
  bool IsExpanded() const { return list.IsAlive(); }
  // The object of the open list (its options are its children, in order); null when closed.
  GameObject* GetList() const { return list.Get(); }

  void OnPointerClick(const PointerEvent& event) override;

protected:
  void OnDisable() override;

private:
  void Set(int index, bool notify);
  void RefreshCaption();

  std::vector<std::string> options;
  int value = 0;
  Handle<Text> caption;
  Handle<GameObject> list;
  Handle<GameObject> blocker;
};

}  // namespace Engine
