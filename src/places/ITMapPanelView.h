#pragma once
// The panel at the edge of the map pages that slides open and shut by its button. Main thread only.

#include <memory>

namespace plat {
class View;
}

class ITMapPanelView {
 public:
  // Slid out (its left edge beyond the screen width less 100): it comes in by its width less the button's over 1 s
  // and the button turns back; otherwise it goes out and the button is then turned by half a turn.
  static void slide(const std::shared_ptr<plat::View>& panel, const std::shared_ptr<plat::View>& button);
};
