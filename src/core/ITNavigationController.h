#pragma once
// The navigation stack every page is pushed onto: the application's blue bar with white items, a title label made
// from the page's title at the moment of the push, a back item on every page above the bottom one, and no swipe
// back. Main thread only.

#include <memory>

#include "platform/ui/NavigationController.h"

namespace plat {
class Image;
struct Color;
}  // namespace plat

class ITNavigationController : public plat::NavigationController {
 public:
  ITNavigationController();
  explicit ITNavigationController(std::shared_ptr<plat::ViewController> root);

  void pushViewController(std::shared_ptr<plat::ViewController> controller, bool animated) override;
  // Pops the top page, animated.
  void back();
  // Pops to the bottom page, animated.
  void more();
  static std::shared_ptr<plat::Image> createImageWithColor(const plat::Color& color);
};
