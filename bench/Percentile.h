#pragma once

// The time a share of the samples stays within: 0.5 the median, 0.99 the
// 99th percentile; 0 with no samples.
#include <algorithm>
#include <cstddef>
#include <vector>

inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
  return samples[k];
}
