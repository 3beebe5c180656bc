#pragma once

#include <cstdint>
#include <string>

#include "engine/ads/AdValuePrecision.h"

namespace engine {

// What one ad earned, as the network reports it: micro-units of the currency.
struct AdValue {
  std::int64_t valueMicros = 0;
  AdValuePrecision precision = AdValuePrecision::Unknown;
  std::string currencyCode;
};

}  // namespace engine
