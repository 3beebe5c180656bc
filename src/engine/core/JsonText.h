#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text and, when it is not valid, says where: a person fixing a
// file by hand needs the place, not just the verdict.
class JsonText {
 public:
  struct Parsed {
    nlohmann::json value;  // discarded when the text is not valid JSON
    // Empty when valid; else "at line L, column C: what went wrong".
    std::string error;
    bool Ok() const { return error.empty(); }
  };

  static Parsed Parse(std::string_view text);

  // Line and column (both from 1) of the byte at `offset` of `text`.
  static std::string Place(std::string_view text, std::size_t offset);
};

}  // namespace engine
