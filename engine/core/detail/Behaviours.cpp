/*
 * Runs component lifecycle calls in registration order and carries out delayed destroys. Register
 * puts a component in the update list and the Start queue; update passes skip it until RunStarts
 * has marked it started. Each component carries its own index into the list, so removal leaves a
 * null hole, and Compact closes the holes later, when no pass is walking the list. The Start and
 * destroy queues hold handles instead of pointers, so an entry whose target is gone by its turn is
 * passed over.
 */
#include "engine/core/detail/Behaviours.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace Engine {
namespace {

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // The demangler allocates its result with malloc, so the text is copied before the free below.
  // If demangling fails, the mangled name is used.
  std::string result = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return result;
}

}  // namespace

Behaviours& Behaviours::Get() {
  static Behaviours* instance = new Behaviours;
  return *instance;
}

void Behaviours::Register(Component* component) {
  component->registryIndex = static_cast<std::int64_t>(components.size());
  components.push_back(component);
  startQueue.emplace_back(component);
}

void Behaviours::Unregister(Component* component) {
  const std::int64_t index = component->registryIndex;
  // Removal sets the index to -1, so a second call stops here. The next check keeps a stale index
  // from clearing another component's slot.
  if (index < 0 || index >= static_cast<std::int64_t>(components.size())) return;
  if (components[index] != component) return;
  components[index] = nullptr;
  component->registryIndex = -1;
  ++removed;
}

void Behaviours::Compact() {
  // Closing holes shifts indices, which would make a running pass skip or repeat components, so it
  // waits until no pass is active. With [A, null, C], C moves to slot 1 and its registryIndex
  // becomes 1.
  if (passDepth > 0 || removed == 0) return;
  std::size_t kept = 0;
  for (Component* c : components) {
    if (!c) continue;
    c->registryIndex = static_cast<std::int64_t>(kept);
    components[kept++] = c;
  }
  components.resize(kept);
  removed = 0;
}

void Behaviours::RunStarts() {
  // In place, by index over the count at the start: Start calls may queue more, and those wait
  // for the next pass. Entries still waiting slide down over the started and dead ones.
  const std::size_t count = startQueue.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = startQueue[i].Get();
    if (!c || c->started) continue;
    if (!c->enableCalled || c->destroyRequested || c->owner->destroyRequested) {
      // Disabled, inactive or about to go: it starts once it is enabled and active.
      if (kept != i) startQueue[kept] = std::move(startQueue[i]);
      ++kept;
      continue;
    }
    // Set before the call, so a Start that throws is not tried again on the next pass.
    c->started = true;
    Invoke(c, &Component::Start, "Start");
  }
  // Drops the handled part and keeps what was queued meanwhile. With 5 entries at the start, 2
  // still waiting and 1 added by a Start, slots 2 to 4 go and 3 entries remain.
  startQueue.erase(startQueue.begin() + static_cast<std::ptrdiff_t>(kept),
                   startQueue.begin() + static_cast<std::ptrdiff_t>(count));
}

void Behaviours::RunPass(void (Component::*method)(), const char* what) {
  Compact();
  ++passDepth;
  // Components added during the pass are past this count and wait for the next one.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    // Checked again for each component, because an earlier call in this same pass may have
    // disabled, removed or queued it for destruction.
    if (!c || !c->started || !c->enableCalled || c->destroyRequested ||
        c->owner->destroyRequested) {
      continue;
    }
    Invoke(c, method, what);
  }
  --passDepth;
}

void Behaviours::RunFixedUpdate() { RunPass(&Component::FixedUpdate, "FixedUpdate"); }
void Behaviours::RunUpdate() { RunPass(&Component::Update, "Update"); }
void Behaviours::RunLateUpdate() { RunPass(&Component::LateUpdate, "LateUpdate"); }

void Behaviours::QueueDestroy(GameObject* object) {
  if (!object || object->destroying) return;
  object->MarkDestroyRequested();
  destroyQueue.push_back({object, {}});
}

void Behaviours::QueueDestroy(Component* component) {
  if (!component || component->destroying) return;
  component->destroyRequested = true;
  destroyQueue.push_back({{}, component});
}

void Behaviours::RunDestroys() {
  // By index: OnDestroy calls may queue more, and those go this frame too.
  for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
    // A copy, because an OnDestroy call may push to the queue and move its storage. A target
    // queued twice is found gone at its second entry.
    const PendingDestroy entry = destroyQueue[i];
    if (GameObject* o = entry.object.Get()) {
      DestroyNow(o);
    } else if (Component* c = entry.component.Get()) {
      DestroyNow(c);
    }
  }
  destroyQueue.clear();
  Compact();
}

void Behaviours::DestroyNow(GameObject* object) {
  if (object) object->DestroyNow();
}

void Behaviours::DestroyNow(Component* component) {
  if (component) component->owner->DestroyComponentNow(component);
}

// Exceptions from the component end here, so one failing component does not stop the others and
// RunPass still reaches its passDepth decrement.
void Behaviours::Invoke(Component* component, void (Component::*method)(), const char* what) {
  try {
    (component->*method)();
  } catch (const std::exception& e) {
    Log::Error("Exception in " + TypeName(*component) + "." + what + " on '" +
               component->gameObject()->name() + "': " + e.what());
  } catch (...) {
    Log::Error("Exception in " + TypeName(*component) + "." + what + " on '" +
               component->gameObject()->name() + "'");
  }
}

void Behaviours::Clear() {
  startQueue.clear();
  destroyQueue.clear();
  Compact();
}

}  // namespace Engine
