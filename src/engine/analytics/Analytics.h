#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"
#include "engine/analytics/BackgroundTasks.h"
#include "engine/analytics/DependencyStatus.h"

namespace engine {

// Analytics events of the game, recorded on this device: one JSON line per
// event appended to analytics.jsonl in the data folder,
//   {"time":1767225600,"event":"ad_impression","params":{"valuemicros":1500,"precision":"Estimated"}}
// with the parameters in the order given. Logging may come from the main
// thread and from the dependency check's task; each line is written whole.
class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // The predefined event of an app start.
  static constexpr const char* kEventAppOpen = "app_open";
  // Seconds since the epoch.
  using TimeSource = std::function<std::int64_t()>;

  // An empty data folder keeps the lines in memory only. Without a time
  // source the system's clock is used.
  Analytics(std::string dataDir, std::unique_ptr<BackgroundTasks> tasks, TimeSource now = {});
  // Waits for the dependency check.
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Checks, as a background task, that events can be recorded: the data
  // folder is there (or can be made) and the log can be appended to. onDone
  // runs on that same task with the result; nothing waits for it.
  void CheckDependencies(std::function<void(DependencyStatus)> onDone);
  // Returns once the check (and its onDone) has finished.
  void WaitForBackgroundWork();

  // Events are recorded whether or not the check has finished. A nameless
  // event is refused; a nameless or repeated parameter is left out.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {});

  // One line of the log, without its line break.
  static std::string FormatLine(std::int64_t time, const std::string& name,
                                const std::vector<AnalyticsParameter>& params);
  // The check itself.
  static DependencyStatus Check(const std::string& dataDir);

  // Empty when the lines stay in memory.
  const std::string& FilePath() const { return path_; }
  // The lines kept in memory (no data folder), in order.
  std::vector<std::string> MemoryLines() const;

 private:
  std::string dataDir_;
  std::string path_;
  std::unique_ptr<BackgroundTasks> tasks_;
  TimeSource now_;
  mutable std::mutex mutex_;
  std::vector<std::string> memoryLines_;
  bool writeFailed_ = false;
};

}  // namespace engine
