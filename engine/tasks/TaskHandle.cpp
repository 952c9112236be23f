/*
 * Each call locks the weak record first, so a record already freed reads as done and cancels
 * nothing.
 */
#include "engine/tasks/TaskHandle.h"

#include "engine/tasks/Scheduler.h"

namespace Engine {

bool TaskHandle::IsDone() const {
  const std::shared_ptr<detail::TaskRecord> r = record.lock();
  return !r || r->finished;
}

void TaskHandle::Cancel() {
  if (const std::shared_ptr<detail::TaskRecord> r = record.lock()) Scheduler::Cancel(*r);
}

}  // namespace Engine
