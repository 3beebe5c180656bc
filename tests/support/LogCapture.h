#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Collects log lines for the life of the object instead of printing them.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string tag;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // Whether some line's text contains the fragment.
  bool Contains(const std::string& fragment) const;
  int Count(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  bool wasEnabled_;
};

}  // namespace testing_support
