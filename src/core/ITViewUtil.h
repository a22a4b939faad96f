#pragma once
// Wrapped rows of tag labels separated by thin bars. Class operations only; main thread.

#include <string>
#include <vector>

namespace plat {
class View;
}

class ITViewUtil {
 public:
  // Replaces the container's subviews with one label per text, in rows 18 points apart that wrap before the
  // screen's right edge; returns the height they need (23 for no texts).
  static float createLabelsByStrings(const std::vector<std::string>& strings, plat::View& superView);
};
