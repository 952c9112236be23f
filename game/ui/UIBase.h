#pragma once
// The base of every screen of the game. A screen is shown by scaling it to one and hidden by
// scaling it to zero, so it stays active (its per-frame work goes on) while hidden; OnShow and
// OnHide run exactly once per change. Main thread only.

#include <any>

#include "engine/core/Component.h"

namespace Qub {

class UIBase : public Engine::Component {
public:
  // Shown: the local scale is exactly (1, 1, 1), however it got there.
  virtual bool Active() const;
  // Called once by the UI at start-up, after the world and the bag are ready.
  virtual void Initialize() {}
  // Shows with an argument; the base ignores the argument. Panels take their data here.
  virtual void SetState(const std::any& state);

  // Shows or hides by scale, then OnShow or OnHide; nothing when it already is so.
  void SetActive(bool value);

protected:
  virtual void OnShow() {}
  virtual void OnHide() {}
};

}  // namespace Qub
