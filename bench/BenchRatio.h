#pragma once
// Two figures measured side by side: rounds that alternate between them, so that a machine busy with something else
// slows both alike, and the median of each.

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// One run: the seconds it took, or nothing when it failed.
using Run = std::function<std::optional<double>()>;

// A run of `times` calls of the block, timed whole, in seconds per call.
inline Run timed(std::function<bool()> block, int times = 1) {
  return [block = std::move(block), times]() -> std::optional<double> {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
      if (!block()) return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
  };
}

struct SideBySide {
  double first = 0;   // median seconds of the first
  double second = 0;  // median seconds of the second
  double ratio() const { return second > 0 ? first / second : 0; }
};

// Nothing when a run failed.
inline std::optional<SideBySide> measureSideBySide(const Run& first, const Run& second, int rounds) {
  std::vector<double> a, b;
  for (int r = 0; r < rounds; ++r) {
    auto x = first();
    auto y = second();
    if (!x || !y) return std::nullopt;
    a.push_back(*x);
    b.push_back(*y);
  }
  if (a.empty()) return std::nullopt;
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return SideBySide{median(a), median(b)};
}

}  // namespace bench
