/*
 * Builds the shared label, button and container views: each is made by plat::makeView with its
 * identifier and frame, styled, then passed through placed, which adds it to the parent when one
 * is given and returns it either way.
 */
#include "core/ITViewKit.h"

#include "platform/ui/Screen.h"

namespace core {

namespace {

template <class V>
std::shared_ptr<V> placed(std::shared_ptr<V> view, plat::View* parent) {
  if (parent) parent->addSubview(view);
  return view;
}

}  // namespace

std::shared_ptr<plat::Label> makeLabel(const std::string& identifier, const plat::Rect& frame, plat::View* parent,
                                       double fontSize) {
  auto label = plat::makeView<plat::Label>(identifier, frame);
  // Only a positive size sets the system font; 0 or below leaves the label's own font as it was.
  if (fontSize > 0) label->setFont(plat::Font::system(fontSize));
  return placed(std::move(label), parent);
}

std::shared_ptr<plat::Button> makeButton(const std::string& identifier, const std::string& title,
                                         const plat::Rect& frame, plat::View* parent, plat::Color color) {
  auto button = plat::makeView<plat::Button>(identifier, frame);
  button->setTitle(title);
  button->setTitleColor(color);
  return placed(std::move(button), parent);
}

std::shared_ptr<plat::View> makeBox(const std::string& identifier, const plat::Rect& frame, plat::View* parent) {
  return placed(plat::makeView<plat::View>(identifier, frame), parent);
}

// Read from the current screen on each call, so it gives the screen's bounds as they stand at that
// moment.
double screenWidth() { return plat::Screen::current().bounds().width(); }

}  // namespace core
