#pragma once
// A menu element that shows a value of type T, handed in again whenever it changes. Main
// thread only.

#include "game/ui/MenuElementBase.h"

namespace Qub {

template <class T>
class MenuElementBaseWithFreshValue : public MenuElementBase {
public:
  // Shows value.
  virtual void FreshData(const T& value) = 0;
};

}  // namespace Qub
