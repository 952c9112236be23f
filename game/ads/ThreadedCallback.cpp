/*
 * Passes actions between threads with two vectors. Adders append to callbackQueue under the mutex;
 * the drain swaps it with the empty executedCallbacks and runs that batch. The mutex is free by
 * then, so an action may itself call AddCallback without deadlock.
 */
#include "game/ads/ThreadedCallback.h"

#include <exception>
#include <string>

#include "kit/Common/Utilities.h"

namespace Qub {

std::mutex ThreadedCallback::lockObject;
std::vector<std::function<void()>> ThreadedCallback::callbackQueue;
std::vector<std::function<void()>> ThreadedCallback::executedCallbacks;

void ThreadedCallback::AddCallback(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(lockObject);
  callbackQueue.push_back(std::move(action));
}

void ThreadedCallback::ImplementRewardCallBack() {
  {
    std::lock_guard lock(lockObject);
    if (callbackQueue.empty()) return;
    // Takes the whole batch in one step and leaves callbackQueue empty for new actions.
    executedCallbacks.swap(callbackQueue);
  }
  for (auto& action : executedCallbacks) {
    try {
      action();
    } catch (const std::exception& e) {
      Lumo::Utilities::Error(std::string("ads callback failed: ") + e.what());
    }
  }
  executedCallbacks.clear();
}

int ThreadedCallback::PendingCount() {
  std::lock_guard lock(lockObject);
  return static_cast<int>(callbackQueue.size());
}

void ThreadedCallback::Clear() {
  std::lock_guard lock(lockObject);
  callbackQueue.clear();
}

}  // namespace Qub
