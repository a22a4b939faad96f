/*
 * Builds the list placeholder and adds a tap on its empty part that hands the current tag to the
 * delegate. showEmptyViewWithImage records the tag and the delegate before the base shows the
 * empty part, so a later tap answers the caller that chose this look.
 */
#include "core/ITEmptyAndErrorView.h"

#include "platform/ui/GestureRecognizer.h"

ITEmptyAndErrorView::ITEmptyAndErrorView() { setupEmtpyClick(); }

ITEmptyAndErrorView::ITEmptyAndErrorView(const plat::Rect& frame) : ITPlaceholderView(frame) { setupEmtpyClick(); }

std::shared_ptr<ITEmptyAndErrorView> ITEmptyAndErrorView::initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                             const std::string& key) {
  auto view = std::make_shared<ITEmptyAndErrorView>();
  view->setEmptyContent(std::move(image), key);
  view->setBackgroundColor(view->superview() ? view->superview()->backgroundColor() : std::nullopt);
  view->setHidden(true);
  return view;
}

void ITEmptyAndErrorView::setupEmtpyClick() {
  // The view owns its parts and their actions, so they may refer to it directly.
  emptyView->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { emtpyRetry(); }));
}

void ITEmptyAndErrorView::emtpyRetry() {
  // The delegate is weak, so once it is gone a tap does nothing.
  if (auto d = delegate.lock()) d->emtpyRetryWithTag(tag);
}

void ITEmptyAndErrorView::showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key,
                                                 int newTag, plat::WeakRef<ITEmptyAndErrorViewDelegate> newDelegate) {
  // Each showing replaces the tag and delegate of the previous one, so only the latest caller
  // hears taps.
  tag = newTag;
  delegate = std::move(newDelegate);
  ITPlaceholderView::showEmptyViewWithImage(std::move(image), key);
}
