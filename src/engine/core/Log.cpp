#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

bool& EnabledFlag() {
  static bool enabled = true;
  return enabled;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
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
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace engine
