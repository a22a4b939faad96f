#pragma once
// The small views every page builds the same way: a label, a titled button (with its action), a container, each
// named by its identifier and put inside its parent when one is given. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace core {

// The width of the device's screen, in points: what full-width rows and panels are laid out against.
double screenWidth();

// A label in the system font of the size given (0: the label's own font).
std::shared_ptr<plat::Label> makeLabel(const std::string& identifier, const plat::Rect& frame,
                                       plat::View* parent = nullptr, double fontSize = 0);

// A button showing its title in the colour given.
std::shared_ptr<plat::Button> makeButton(const std::string& identifier, const std::string& title,
                                         const plat::Rect& frame, plat::View* parent = nullptr,
                                         plat::Color color = plat::Color::black());

// The same, calling the target's action on a tap while the target is there.
template <class T>
std::shared_ptr<plat::Button> makeButton(const std::string& identifier, const std::string& title,
                                         const plat::Rect& frame, plat::View* parent, const std::shared_ptr<T>& target,
                                         void (T::*action)(), plat::Color color = plat::Color::black()) {
  auto button = makeButton(identifier, title, frame, parent, color);
  button->addTarget(target, action, plat::kControlEventTouchUpInside);
  return button;
}

// An empty view, as a container of others.
std::shared_ptr<plat::View> makeBox(const std::string& identifier, const plat::Rect& frame,
                                    plat::View* parent = nullptr);

}  // namespace core
