#include "core/ITEmptyAndErrorView.h"

#include "core/ITPlaceholderLayout.h"
#include "core/ITStringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ITEmptyAndErrorView::ITEmptyAndErrorView() { build(); }

ITEmptyAndErrorView::ITEmptyAndErrorView(const plat::Rect&) { build(); }

void ITEmptyAndErrorView::build() {
  // The view owns its parts and their actions, so they may refer to it directly.
  auto parts = ITPlaceholderLayout::build(*this, [this] { retrySender(); });
  emptyView = parts.emptyView;
  emptyImageView = parts.emptyImageView;
  emptyLabel = parts.emptyLabel;
  errorView = parts.errorView;
  retryBtn = parts.retryBtn;
  setupEmtpyClick();
}

std::shared_ptr<ITEmptyAndErrorView> ITEmptyAndErrorView::initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                             const std::string& key) {
  auto view = std::make_shared<ITEmptyAndErrorView>();
  view->emptyImageView->setImage(std::move(image));
  view->emptyLabel->setText(ITStringUtil::findStringBy(key));
  view->setBackgroundColor(view->superview() ? view->superview()->backgroundColor() : std::nullopt);
  view->setHidden(true);
  return view;
}

void ITEmptyAndErrorView::setupEmtpyClick() {
  emptyView->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { emtpyRetry(); }));
}

void ITEmptyAndErrorView::emtpyRetry() {
  if (auto d = delegate.lock()) d->emtpyRetryWithTag(tag);
}

void ITEmptyAndErrorView::showEmptyView() {
  setHidden(false);
  errorView->setHidden(true);
  emptyImageView->setHidden(false);
}

void ITEmptyAndErrorView::showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key,
                                                 int newTag, plat::WeakRef<ITEmptyAndErrorViewDelegate> newDelegate) {
  tag = newTag;
  delegate = std::move(newDelegate);
  emptyImageView->setImage(std::move(image));
  emptyLabel->setText(ITStringUtil::findStringBy(key));
  showEmptyView();
}

void ITEmptyAndErrorView::showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate> newDelegate) {
  delegate = std::move(newDelegate);
  setHidden(false);
  errorView->setHidden(false);
  emptyImageView->setHidden(true);
}

void ITEmptyAndErrorView::showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate> newDelegate, int newTag) {
  tag = newTag;
  showErrorView(std::move(newDelegate));
}

void ITEmptyAndErrorView::hiddenAllView() { setHidden(true); }

void ITEmptyAndErrorView::setHidden(bool hidden) {
  plat::View::setHidden(hidden);
  ITPlaceholderLayout::matchSuperviewBackground(*this, {emptyView, emptyImageView, emptyLabel, errorView, retryBtn});
}

void ITEmptyAndErrorView::retrySender() {
  auto d = delegate.lock();
  if (!d) return;
  if (d->hasRetry()) {
    d->retry();
  } else if (d->hasRetryWithTag()) {
    d->retryWithTag(tag);
  }
}
