#pragma once

#include <functional>

namespace engine {

// Where work that must not hold up the frame runs: a worker thread on the
// desktop, inline where there are no threads (the browser).
class BackgroundTasks {
 public:
  virtual ~BackgroundTasks() = default;

  virtual void Run(std::function<void()> task) = 0;
  // Returns once every task handed over so far has finished.
  virtual void WaitAll() = 0;

 protected:
  BackgroundTasks() = default;
  BackgroundTasks(const BackgroundTasks&) = default;
  BackgroundTasks& operator=(const BackgroundTasks&) = default;
};

}  // namespace engine
