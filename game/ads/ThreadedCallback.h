#pragma once
// The hand-over of work from the ads SDK's threads to the main thread: any thread queues an
// action under the lock; once a frame the ads logic runs everything queued so far on the main
// thread, in order. An action queued while the queue runs waits for the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace Qub {

class ThreadedCallback {
public:
  // Queues action for the main thread's next ImplementRewardCallBack. Any thread.
  static void AddCallback(std::function<void()> action);
  // Runs every queued action on the calling (main) thread and forgets it; an exception from
  // one is logged and the rest still run. Main thread.
  static void ImplementRewardCallBack();
  // How many actions wait. Any thread.
  static int PendingCount();
  // Drops every waiting action (a fresh process, tests). Main thread.
  static void Clear();

private:
  static std::mutex lockObject;
  static std::vector<std::function<void()>> callbackQueue;  // guarded by lockObject
  static std::vector<std::function<void()>> executedCallbacks;  // main thread only
};

}  // namespace Qub
