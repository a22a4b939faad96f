#pragma once
// One segment of the segment menu: its title and its identifier, a decimal integer that becomes the tag of the
// segment's button. A plain value; any thread.

#include <string>

struct ITMenuItem {
  std::string title;
  std::string identifer;

  static ITMenuItem menuItemWithTitle(std::string title, std::string identifer) {
    return {std::move(title), std::move(identifer)};
  }
};
