#pragma once
// Puts the read-only stars and score label of a score of 0 to 100 points (ITgradedView) into a container in place
// of whatever it held, under names derived from the container's, so a screen with several scores stays readable.
// The merchant and nearby pages draw every score through it. Main thread only.

#include <string>

namespace plat {
class View;
}

class ITScoreStarsView {
 public:
  // An empty score draws nothing when `emptyAsZero` is false, else the stars of 0. `alignRight` puts the stars'
  // right edge at the container's width.
  static void fill(plat::View& container, const std::string& score, bool emptyAsZero, bool alignRight = false);
};
