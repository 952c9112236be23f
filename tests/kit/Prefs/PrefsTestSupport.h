#pragma once
// A fresh temporary data folder per test and a way to run a task to its end by driving the
// scheduler's frame phase.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "support/TempFolder.h"

namespace Lumo::Testing {

using ::Testing::TempFolder;

// Runs the task as a root, resuming it frame after frame until it ends; rethrows its exception.
template <class T>
T RunToEnd(Engine::Task<T> task, int* frames = nullptr) {
  std::optional<T> result;
  std::exception_ptr error;
  bool done = false;
  auto root = [](Engine::Task<T> inner, std::optional<T>& out, std::exception_ptr& fault,
                 bool& finished) -> Engine::Task<void> {
    try {
      out.emplace(co_await std::move(inner));
    } catch (...) {
      fault = std::current_exception();
    }
    finished = true;
  };
  Engine::Scheduler::Start(root(std::move(task), result, error, done), "test");
  int count = 0;
  while (!done && count < 20000) {
    Engine::Time::BeginFrame(1.0 / 60.0);
    Engine::Scheduler::RunNextFrame();
    ++count;
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  if (frames) *frames = count;
  EXPECT_TRUE(done) << "the task never ended";
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

inline void RunToEnd(Engine::Task<void> task, int* frames = nullptr) {
  auto wrapped = [](Engine::Task<void> inner) -> Engine::Task<bool> {
    co_await std::move(inner);
    co_return true;
  };
  RunToEnd(wrapped(std::move(task)), frames);
}

}  // namespace Lumo::Testing
