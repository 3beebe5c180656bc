#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// Walks a command line's words: each option in turn, and the words after it
// as its values. The next word is a value unless it is the next option:
// "--size --headless" is a missing size, not a size called "--headless".
class OptionReader {
 public:
  // From args[first] on; 1 passes over a command's own name.
  OptionReader(const std::vector<std::string>& args, std::size_t first) : args_(args), next_(first) {}

  // Moves to the next option; false when the words are used up.
  bool Next() {
    if (next_ >= args_.size()) return false;
    at_ = next_++;
    return true;
  }
  // The option Next moved to.
  const std::string& Option() const { return args_[at_]; }
  // Takes the next word as a value of the option; false when there is none.
  bool Value(std::string& out) {
    if (next_ >= args_.size() || args_[next_].rfind("--", 0) == 0) return false;
    out = args_[next_++];
    return true;
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t at_ = 0;
  std::size_t next_;
};

}  // namespace app
