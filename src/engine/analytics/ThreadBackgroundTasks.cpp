#include "engine/analytics/ThreadBackgroundTasks.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

ThreadBackgroundTasks::~ThreadBackgroundTasks() { WaitAll(); }

void ThreadBackgroundTasks::Run(std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Room first: a started thread must never be dropped unjoined.
    threads_.reserve(threads_.size() + 1);
    try {
      threads_.emplace_back(task);
      return;
    } catch (const std::system_error& e) {
      Log::Warning("Tasks", std::string("no worker thread (") + e.what() + "); running the task inline");
    }
  }
  // No thread to be had: the task still has to happen.
  task();
}

void ThreadBackgroundTasks::WaitAll() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    threads.swap(threads_);
  }
  for (auto& t : threads) {
    if (t.joinable()) t.join();
  }
}

}  // namespace engine
