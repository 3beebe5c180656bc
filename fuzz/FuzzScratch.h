#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

// A folder of its own for one fuzz process, in memory where the machine has
// /dev/shm (a save is flushed to disk each time, and the fuzzer saves
// thousands of times a second). Removed when the process ends.
class FuzzScratch {
 public:
  static const std::string& Dir() {
    static FuzzScratch scratch;
    return scratch.dir_;
  }

  // The game's log lines would bury the fuzzer's own; they are still made.
  static void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  }

  // Empties the folder, so each input starts from nothing.
  static void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Dir(), ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }

 private:
  FuzzScratch() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "morvelinta-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
  }
  ~FuzzScratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string dir_;
};

}  // namespace fuzz
