#pragma once
// A list of callbacks a widget calls when something happens to it (a click, a new value).
// Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
  void AddListener(std::function<void(Args...)> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  // Calls every listener in the order they were added. A listener may add more; those are
  // called from the next Invoke on.
  void Invoke(Args... args) const {
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) listeners[i](args...);
  }

private:
  std::vector<std::function<void(Args...)>> listeners;
};

}  // namespace Engine
