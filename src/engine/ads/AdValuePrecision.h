#pragma once

namespace engine {

// How sure the network is of a paid value.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

inline const char* AdValuePrecisionName(AdValuePrecision precision) {
  switch (precision) {
    case AdValuePrecision::Unknown: return "Unknown";
    case AdValuePrecision::Estimated: return "Estimated";
    case AdValuePrecision::PublisherProvided: return "PublisherProvided";
    case AdValuePrecision::Precise: return "Precise";
  }
  return "Unknown";
}

}  // namespace engine
