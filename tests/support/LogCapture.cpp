/*
 * Turns logging on and routes log lines into a list for as long as the object lives, then drops
 * the sink, which holds a pointer to the object, and restores the earlier on or off state.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() : wasEnabled_(engine::Log::Enabled()) {
  engine::Log::SetEnabled(true);
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
    lines_.push_back({level, std::string(tag), std::string(text)});
  });
}

LogCapture::~LogCapture() {
  engine::Log::SetSink({});
  engine::Log::SetEnabled(wasEnabled_);
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(const std::string& fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace testing_support
