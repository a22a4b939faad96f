#pragma once
// The two ways the pages make a navigation-bar item: a button of two background images (back and side buttons),
// and a button of a white title. The action runs on touch up inside. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"

namespace UIBarButtonItemExtension {

using Action = std::function<void()>;

// The custom view is a button with the named images as background (normal, highlighted), sized to the image.
std::shared_ptr<plat::BarButtonItem> itemWithTarget(Action action, const std::string& image,
                                                    const std::string& highImage);
// The custom view is a clear button 30 points high and as wide as the title in the system font of size 15, white
// when normal and RGB(185, 185, 185) when highlighted.
std::shared_ptr<plat::BarButtonItem> itemRightWithTarget(const std::string& title, Action action);

// The same with a page's member action, held weakly.
template <class T>
std::shared_ptr<plat::BarButtonItem> itemWithTarget(const std::shared_ptr<T>& target, void (T::*action)(),
                                                    const std::string& image, const std::string& highImage) {
  std::weak_ptr<T> weak = target;
  return itemWithTarget(
      [weak, action] {
        if (auto t = weak.lock()) (t.get()->*action)();
      },
      image, highImage);
}
template <class T>
std::shared_ptr<plat::BarButtonItem> itemRightWithTarget(const std::shared_ptr<T>& target, const std::string& title,
                                                         void (T::*action)()) {
  std::weak_ptr<T> weak = target;
  return itemRightWithTarget(title, [weak, action] {
    if (auto t = weak.lock()) (t.get()->*action)();
  });
}

}  // namespace UIBarButtonItemExtension
