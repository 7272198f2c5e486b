// Latencies: percentiles of request latencies for the backend service's load tools.
#pragma once

#include <algorithm>
#include <vector>

namespace sdload {

// The p-th percentile (0..1) of v, reordering v; 0 when v is empty.
inline double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

inline double Max(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace sdload
