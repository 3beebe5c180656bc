#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool>& EnabledFlag() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

// Lines may come from a worker thread as well (the analytics check): one
// line at a time, into the sink or onto stderr. Recursive, for a sink that
// logs.
std::recursive_mutex& LineMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
  if (!EnabledFlag()) return;
  const std::lock_guard<std::recursive_mutex> lock(LineMutex());
  if (CurrentSink()) {
    CurrentSink()(level, tag, text);
    return;
  }
  if (tag.empty()) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  } else {
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
  }
}

void Log::SetEnabled(bool enabled) { EnabledFlag() = enabled; }
bool Log::Enabled() { return EnabledFlag(); }
void Log::SetSink(Sink sink) {
  const std::lock_guard<std::recursive_mutex> lock(LineMutex());
  CurrentSink() = std::move(sink);
}

}  // namespace engine
