#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace app {

// A whole number of the command line: the whole text and nothing else.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace app
