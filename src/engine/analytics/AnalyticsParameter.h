#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One named value of an analytics event: a whole number or a text.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, std::string> value;

  static AnalyticsParameter Int(std::string name, std::int64_t value) { return {std::move(name), value}; }
  static AnalyticsParameter String(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
};

}  // namespace engine
