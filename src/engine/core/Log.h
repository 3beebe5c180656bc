#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's one log. Lines go to stderr unless a sink is installed (tests
// capture them). When logging is switched off nothing is written at all, as
// in a release build.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, {}, text); }
  static void Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
  static void Warning(std::string_view tag, std::string_view text) { Write(LogLevel::Warning, tag, text); }
  static void Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

  static void Write(LogLevel level, std::string_view tag, std::string_view text);

  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Installs a sink in place of stderr; an empty sink restores stderr.
  static void SetSink(Sink sink);
};

}  // namespace engine
