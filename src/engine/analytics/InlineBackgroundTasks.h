#pragma once

#include "engine/analytics/BackgroundTasks.h"

namespace engine {

// Runs each task at once, inside Run().
class InlineBackgroundTasks : public BackgroundTasks {
 public:
  void Run(std::function<void()> task) override {
    if (task) task();
  }
  void WaitAll() override {}
};

}  // namespace engine
