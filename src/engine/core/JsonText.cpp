#include "engine/core/JsonText.h"

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

// Builds nothing, keeps the parser's first complaint and where it stopped.
class ErrorOnly : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // The parser counts what it has read; the character it stopped at is the
    // last of that (the end of the token that went wrong).
    at = position > 0 ? position - 1 : 0;
    reason = e.what();
    // The message repeats the place as the parser counts it; the reason follows.
    const std::size_t from = reason.find(": ", reason.find("parse error"));
    if (from != std::string::npos) reason = reason.substr(from + 2);
    return false;
  }

  std::size_t at = 0;
  std::string reason;
};

}  // namespace

std::string JsonText::Place(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

JsonText::Parsed JsonText::Parse(std::string_view text) {
  Parsed parsed;
  parsed.value = json::parse(text, nullptr, false);
  if (!parsed.value.is_discarded()) return parsed;
  // Only a text that fails is read a second time, to say where.
  ErrorOnly sax;
  json::sax_parse(text, &sax);
  parsed.error = "at " + Place(text, sax.at) + ": " + (sax.reason.empty() ? "not JSON" : sax.reason);
  return parsed;
}

}  // namespace engine
