#pragma once
// The one layout of the two placeholders (the list one and the detail one): an empty part with a picture and a
// text, and an error part with a picture, a text and a retry button, both filling the placeholder. Main thread only.

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

namespace ITPlaceholderLayout {

struct Parts {
  std::shared_ptr<plat::View> emptyView;
  std::shared_ptr<plat::ImageView> emptyImageView;
  std::shared_ptr<plat::Label> emptyLabel;
  std::shared_ptr<plat::View> errorView;
  std::shared_ptr<plat::Button> retryBtn;
};

// Builds the parts into the placeholder (screen-sized, hidden); the retry button runs `retry`.
Parts build(plat::View& owner, std::function<void()> retry);
// Gives both parts the background colour of the placeholder's superview.
void matchSuperviewBackground(const plat::View& owner, const Parts& parts);

}  // namespace ITPlaceholderLayout
