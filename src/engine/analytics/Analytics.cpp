/*
 * Turns analytics events into single JSON lines and appends them to the log file, or keeps them in
 * a vector when no data folder was given. LogEvent warns about unusable input, lets FormatLine
 * build the text, then stores the line under mutex_, which guards memoryLines_ and writeFailed_.
 * The dependency check goes through the task runner and probes the same folder and file name that
 * the constructor joins into path_, without touching the object's state.
 */
#include "engine/analytics/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/analytics/InlineBackgroundTasks.h"
#include "engine/core/Log.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

constexpr const char* kTag = "Analytics";

std::string Quoted(const std::string& text) {
  // The game's own text; a stray invalid byte must not lose the line.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendLine(const std::string& path, const std::string& line) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  const std::string text = line + "\n";
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // because buffered bytes may only be written then, so a full disk can first show here.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

Analytics::Analytics(std::string dataDir, std::unique_ptr<BackgroundTasks> tasks, TimeSource now)
    : dataDir_(std::move(dataDir)), tasks_(std::move(tasks)), now_(std::move(now)) {
  if (!dataDir_.empty()) path_ = (std::filesystem::path(dataDir_) / kFileName).string();
  if (!tasks_) tasks_ = std::make_unique<InlineBackgroundTasks>();
  if (!now_) now_ = [] { return static_cast<std::int64_t>(WallClock::SystemNow()); };
}

// Waiting in the body, before any member is destroyed, lets an onDone that logs to this object
// still find its mutex and path.
Analytics::~Analytics() { WaitForBackgroundWork(); }

DependencyStatus Analytics::Check(const std::string& dataDir) {
  if (dataDir.empty()) return DependencyStatus::Available;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) return DependencyStatus::UnavailableDataFolder;
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  // Opening for append creates the file and changes nothing in it.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return DependencyStatus::UnavailableLogFile;
  std::fclose(file);
  return DependencyStatus::Available;
}

void Analytics::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
  // The task reads only its own copy of the folder's name.
  tasks_->Run([dir = dataDir_, onDone = std::move(onDone)] {
    const DependencyStatus status = Check(dir);
    if (onDone) onDone(status);
  });
}

void Analytics::WaitForBackgroundWork() { tasks_->WaitAll(); }

std::string Analytics::FormatLine(std::int64_t time, const std::string& name,
                                  const std::vector<AnalyticsParameter>& params) {
  // Assembled by hand because a default nlohmann object sorts its keys, while the parameters must
  // keep the order given. Time 5, event "a" and parameters x=1, x=2 give
  // {"time":5,"event":"a","params":{"x":1}}.
  std::string line = "{\"time\":" + std::to_string(time) + ",\"event\":" + Quoted(name) + ",\"params\":{";
  std::vector<const std::string*> seen;
  bool first = true;
  for (const AnalyticsParameter& p : params) {
    if (p.name.empty()) continue;
    bool repeated = false;
    for (const std::string* s : seen) repeated = repeated || *s == p.name;
    if (repeated) continue;
    seen.push_back(&p.name);
    if (!first) line += ',';
    first = false;
    line += Quoted(p.name) + ':';
    if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
      line += std::to_string(*i);
    } else {
      line += Quoted(std::get<std::string>(p.value));
    }
  }
  line += "}}";
  return line;
}

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  if (name.empty()) {
    Log::Warning(kTag, "an event without a name is not recorded");
    return;
  }
  // This loop only warns; FormatLine does the leaving out by the same two rules, so a change to
  // one needs the other changed too.
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name.empty()) {
      Log::Warning(kTag, "event \"" + name + "\": a parameter without a name is left out");
      continue;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (params[j].name == params[i].name) {
        Log::Warning(kTag, "event \"" + name + "\": parameter \"" + params[i].name + "\" repeated; the first is kept");
        break;
      }
    }
  }
  const std::string line = FormatLine(now_(), name, params);
  // Held across the file write so that lines from two threads do not mix. The time was taken
  // before the lock, so neighbouring lines can be slightly out of time order.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty()) {
    memoryLines_.push_back(line);
    return;
  }
  if (AppendLine(path_, line)) {
    if (writeFailed_) Log::Info(kTag, "events are recorded in " + path_ + " again");
    writeFailed_ = false;
    return;
  }
  // Once per run of failures, not once per event.
  if (!writeFailed_) Log::Error(kTag, "cannot append to " + path_ + "; events are lost until it works again");
  writeFailed_ = true;
}

std::vector<std::string> Analytics::MemoryLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return memoryLines_;
}

}  // namespace engine
