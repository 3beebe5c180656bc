#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "engine/analytics/BackgroundTasks.h"

namespace engine {

// Runs each task on a thread of its own; the tasks are few and short.
// Destruction waits for them.
class ThreadBackgroundTasks : public BackgroundTasks {
 public:
  ThreadBackgroundTasks() = default;
  ~ThreadBackgroundTasks() override;
  ThreadBackgroundTasks(const ThreadBackgroundTasks&) = delete;
  ThreadBackgroundTasks& operator=(const ThreadBackgroundTasks&) = delete;

  void Run(std::function<void()> task) override;
  void WaitAll() override;

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace engine
