#pragma once
// The item catalogue of Creative and Spectator: one entry per item row of the item table (in
// table order), or those of one bag tab (TypeName). Pressing an entry adds a full stack of it
// to the bag; entries never take part in moves. Main thread only.

#include <string>

#include "game/ui/StorePanel.h"

namespace Engine {
class ScrollView;
}

namespace Qub {

class TypePanelBase : public StorePanel {
public:
  // One stack of 1 of every item row, built once per process (the rows do not change).
  static const BagItemData::Slots& Books();

  // Makes one element per entry of selfBooks in a scrolling grid.
  void Initialize() override;
  BagItemData::Slots& Reference() override { return selfBooks; }
  bool CanInput(int /*index*/) const override { return false; }

  // The tab this catalogue shows ("Build", "Equipment", "Item", "Nature"); empty for all.
  virtual std::string TypeName() const = 0;
  // A full stack of the entry's item into the bag.
  void AddToBag(const BlockElement& element);

protected:
  void OnShow() override;
  // Makes a catalogue panel of class T under parent.
  template <class T>
  static T* CreateCatalogue(Engine::Transform* parent, std::string_view title) {
    return MakeFrame<T>(T::PanelName, parent, title);
  }

  BagItemData::Slots selfBooks;
  Engine::Handle<Engine::ScrollView> scrollRect;
};

}  // namespace Qub
