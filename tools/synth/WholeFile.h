#pragma once

#include <string>

namespace synth {

// Puts a made file in its place whole or not at all: it is written beside
// its place and renamed into it, its folders made first.
class WholeFile {
 public:
  // False, with `error` set, when it cannot be written or put in place;
  // nothing is left behind then.
  static bool Write(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace synth
