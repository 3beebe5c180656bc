#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A mistake in a recipe, at a line (from 1; 0 when it is about the whole file).
class RecipeError : public std::runtime_error {
 public:
  RecipeError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace synth
