#pragma once
// Base of the scene-wide managers (GameManager, SaveDataManager, UI, QubWorld, BagSystem): the
// first one created registers itself in Instance(); a second one logs "{0} 单例已经存在" and
// destroys its whole scene object, leaving the first registered. The slot is cleared when the
// registered manager is destroyed, so a reloaded scene registers fresh ones. Main thread only.

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "kit/Common/TypeName.h"
#include "kit/Common/Utilities.h"

namespace Qub {

template <class T>
class Singleton : public Engine::Component {
public:
  // The registered manager, or null before one registers or after it is destroyed.
  static T* Instance() { return instance; }

  // Brings the manager up; empty here. Called by the start-up pipeline.
  virtual void Initialize() {}

  // "Object (Type)", the component's text in log lines.
  std::string ToString() const {
    return fmt::format("{} ({})", gameObject()->name(), Lumo::SimpleName(Lumo::TypeName<T>()));
  }

protected:
  // Subclasses that override Awake or OnDestroy call these first.
  void Awake() override {
    if (instance) {
      Lumo::Utilities::Error(fmt::format("{} 单例已经存在", ToString()));
      Engine::Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // True when this component is the registered one (a duplicate that is being destroyed is not).
  bool IsRegistered() const { return instance == this; }

private:
  static inline T* instance = nullptr;
};

}  // namespace Qub
