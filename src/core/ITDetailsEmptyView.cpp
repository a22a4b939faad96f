/*
 * Builds the detail page's placeholder. The factory gives it its empty picture and text key, then
 * hides it until the page shows one of its parts.
 */
#include "core/ITDetailsEmptyView.h"

ITDetailsEmptyView::ITDetailsEmptyView() = default;

ITDetailsEmptyView::ITDetailsEmptyView(const plat::Rect& frame) : ITPlaceholderView(frame) {}

std::shared_ptr<ITDetailsEmptyView> ITDetailsEmptyView::initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                           const std::string& key) {
  auto view = std::make_shared<ITDetailsEmptyView>();
  view->setEmptyContent(std::move(image), key);
  view->setHidden(true);
  return view;
}
