/*
 * Drives a component's lifecycle from a few flags. Refresh compares the state wanted with the last
 * call made and invokes what is due, while BeginDestroy and then FinishDestroy take the component
 * down.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Behaviours.h"

namespace Engine {

Component::~Component() {
  lifetime.End();
  Behaviours::Get().Unregister(this);
}

Transform* Component::transform() const { return owner->transform(); }

void Component::SetEnabled(bool value) {
  if (enabledSelf == value) return;
  enabledSelf = value;
  Refresh();
}

void Component::Refresh() {
  if (destroying || !owner) return;
  const bool live = owner->activeInHierarchy() && owner->scene()->isLoaded();
  if (live && !awoken) {
    // Set before the call, so a SetEnabled inside Awake that comes back to Refresh cannot run
    // Awake twice.
    awoken = true;
    Behaviours::Invoke(this, &Component::Awake, "Awake");
  }
  // Awake may have changed any of these, so read them again.
  const bool want = !destroying && enabledSelf && awoken && owner->activeInHierarchy() &&
                    owner->scene()->isLoaded();
  if (want && !enableCalled) {
    enableCalled = true;
    Behaviours::Invoke(this, &Component::OnEnable, "OnEnable");
  } else if (!want && enableCalled) {
    enableCalled = false;
    Behaviours::Invoke(this, &Component::OnDisable, "OnDisable");
  }
}

void Component::BeginDestroy() {
  if (destroying) return;
  // From here on Refresh returns early, so OnDisable cannot enable the component again.
  destroying = true;
  if (enableCalled) {
    enableCalled = false;
    Behaviours::Invoke(this, &Component::OnDisable, "OnDisable");
  }
}

void Component::FinishDestroy() {
  // The ended lifetime marks the work as done, so a second call does not repeat OnDestroy.
  if (!lifetime.IsAlive()) return;
  if (awoken) Behaviours::Invoke(this, &Component::OnDestroy, "OnDestroy");
  lifetime.End();
}

}  // namespace Engine
